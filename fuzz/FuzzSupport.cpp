// What every fuzz target shares: the private program folder and the input written into it.
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

FuzzFolder::FuzzFolder()
{
    platform.fake.exePath = dir.file("kestrelon");
    platform.fake.dataFolder = dir.path.string() + "/";
}

std::string FuzzFolder::write(const std::string& name, const uint8_t* data, std::size_t size)
{
    platform.fake.messages.clear();
    platform.fake.outputs.clear();
    std::string path = dir.file(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size != 0 && std::fwrite(data, size, 1, file) != 1) || std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}

FuzzFolder& fuzzFolder()
{
    static FuzzFolder folder;
    return folder;
}
