// A fresh temporary folder per test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Full path of a file in the folder, as a string.
    std::string file(const std::string& name) const { return (path / name).string(); }
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const;
};

std::vector<unsigned char> readFileBytes(const std::string& path);
// False when the tests run as root, whom file modes do not stop: a test of an unreadable or read-only file
// skips then.
bool fileModesApply();
// The names of the game's temporary files in `folder` ("NAME.tmp-PID-N"), as a write or a kill left them.
std::vector<std::string> temporariesIn(const std::string& folder);
