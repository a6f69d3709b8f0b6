// A tiny X client for the runs in a virtual X server. `close PID` closes the program's window the way a
// window manager does: a WM_DELETE_WINDOW message to the window whose _NET_WM_PID is PID. `find TITLE`
// prints the ids of the windows with that title (WM_NAME or _NET_WM_NAME), as SDL's message boxes carry
// only the latter. Exit code 0 when a window was found, 1 when none was.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// The property as bytes; empty when the window does not have it with that type and format.
std::string property(Display* display, Window window, Atom name, Atom type, int format)
{
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, type, &actualType, &actualFormat, &count, &left,
                           &data)
            != Success
        || data == nullptr)
        return {};
    std::string bytes;
    if (actualType == type && actualFormat == format)
        bytes.assign(reinterpret_cast<const char*>(data), format == 32 ? count * sizeof(long) : count);
    XFree(data);
    return bytes;
}

// Calls `visit` for every window of the tree under `window`, itself included.
void visitTree(Display* display, Window window, const std::function<void(Window)>& visit)
{
    visit(window);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return;
    for (unsigned int i = 0; i < count; ++i)
        visitTree(display, children[i], visit);
    if (children != nullptr)
        XFree(children);
}

void sendClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "close") != 0 && std::strcmp(argv[1], "find") != 0)) {
        std::fprintf(stderr, "usage: %s close PID | find TITLE\n", argv[0]);
        return 2;
    }
    // A busy virtual X server now and then refuses a connection outright; a moment later it takes it.
    Display* display = nullptr;
    for (int attempt = 0; attempt < 10 && display == nullptr; ++attempt) {
        if (attempt > 0)
            usleep(100000);
        display = XOpenDisplay(nullptr);
    }
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const bool closing = std::strcmp(argv[1], "close") == 0;
    const std::string wanted = argv[2];
    const unsigned long pid = std::strtoul(argv[2], nullptr, 10);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    int found = 0;
    visitTree(display, DefaultRootWindow(display), [&](Window window) {
        if (closing) {
            const std::string owner = property(display, window, pidAtom, XA_CARDINAL, 32);
            const bool owned =
                owner.size() == sizeof(long) && *reinterpret_cast<const unsigned long*>(owner.data()) == pid;
            if (found == 0 && owned) {
                sendClose(display, window);
                ++found;
            }
        } else if (property(display, window, nameAtom, utf8, 8) == wanted
                   || property(display, window, XA_WM_NAME, XA_STRING, 8) == wanted) {
            std::printf("%lu\n", window);
            ++found;
        }
    });
    XSync(display, False);
    XCloseDisplay(display);
    return found > 0 ? 0 : 1;
}
