// Where the game's files live on a Linux desktop; shared by both platforms.
#pragma once

#include <string>

// Full path of the running executable, from /proc/self/exe.
std::string executablePathFromProc();
// $XDG_DATA_HOME/kestrelon/ (default ~/.local/share/kestrelon/); ends with '/'. Without HOME, the home is
// the account's own from the password database; the current folder only when that names none either.
std::string userDataFolderPath();
// The same folder, created when missing.
std::string userDataFolderFromEnvironment();
// Flushes `temporary` to disk and renames it over `target`, so the old file survives any failure.
bool replaceFileDurably(const std::string& temporary, const std::string& target);
