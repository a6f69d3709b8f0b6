// The process-wide platform pointer.
#include "platform/Platform.h"

#include <cassert>

namespace {
Platform* current = nullptr;
}

Platform& platform()
{
    // setPlatform must run before the first call to platform().
    assert(current != nullptr);
    return *current;
}

void setPlatform(Platform* p)
{
    current = p;
}
