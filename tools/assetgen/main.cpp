// kestrelon_assetgen: draws every shipped data file into the program folder, or lays them out on a contact sheet.
#include <cstdio>
#include <cstring>
#include <string>

#include "Assets.h"

static OutputFolder folderOf(std::string path)
{
    // The trailing slash lets file names be appended directly to the path.
    if (path.empty() || path.back() != '/')
        path += '/';
    return OutputFolder{path};
}

int main(int argc, char** argv)
{
    // The two option forms are matched by exact argument count first, and anything else must be a
    // single folder.
    if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0)
        return writeContactSheet(argv[2], folderOf(argv[3])) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--icon-png") == 0)
        return writeIconPng(argv[2]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER | --contact-sheet OUT.png FOLDER | --icon-png OUT.png\n", argv[0]);
        // Exit code 2 marks a usage error, while 1 marks a failed write.
        return 2;
    }
    OutputFolder folder = folderOf(argv[1]);
    // The && chain stops at the first writer that fails, so later writers never run, and files
    // already written remain in the folder.
    bool ok = writeArtwork(folder) && writeFont(folder) && writeFigures(folder) && writePictures(folder)
              && writeLargePictures(folder) && writeSounds(folder);
    if (!ok) {
        std::fprintf(stderr, "%s: could not write the data files into %s\n", argv[0], folder.path.c_str());
        return 1;
    }
    return 0;
}
