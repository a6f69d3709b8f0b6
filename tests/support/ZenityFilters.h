// What zenity is given for a file filter, read back as a test checks it.
#pragma once

#include <string>
#include <vector>

// The patterns of a zenity --file-filter argument: what follows " | ", split at spaces.
inline std::vector<std::string> zenityPatterns(const std::string& argument)
{
    std::vector<std::string> patterns;
    std::string rest = argument.substr(argument.find(" | ") + 3);
    for (size_t space; (space = rest.find(' ')) != std::string::npos; rest = rest.substr(space + 1))
        patterns.push_back(rest.substr(0, space));
    patterns.push_back(rest);
    return patterns;
}
