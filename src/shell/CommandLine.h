// The program's command line: what it was asked to do, and the texts of --help and --version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/LargeGrid.h"

enum class CommandAction : unsigned char { Play, Help, Version, Refuse };

struct CommandLine {
    CommandAction action = CommandAction::Play;
    bool headless = false;
    std::string script;                 // the headless run's script
    std::vector<std::string> pictures;  // added to the carousel as chosen ones, in this order
    uint32_t largePieces = 0;           // a large puzzle of about this many pieces of the one picture; 0 for none
    LargeStyle largeStyle = LargeStyle::Classic;
    bool largeRotation = false;  // the large puzzle's pieces come turned
    std::string problem;         // why the line was refused
};

// Reads the arguments after the program's name. Options are read in order: --help or --version ends the
// reading; "--" makes every later argument a picture, even one that starts with '-'. --pieces asks for a
// large puzzle of exactly one picture; --style and --rotation only go with it.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// For standard output: usage, options, keys and files.
std::string helpText();
// "kestrelon 1.0" and a newline.
std::string versionText();
