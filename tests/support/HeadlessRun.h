// Runs the real program headless on a script, in a folder of its own.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.h"

struct RunResult {
    int exitCode = -1;
    std::string output;  // what the program wrote to standard output: its messages
    std::string errors;  // what it wrote to standard error
};

// The text as one single-quoted shell word.
inline std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

inline std::string readText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the game (the built one unless `executable` names another) with the arguments, each one word, in `dir`
// with its user data home there too. A run still going after `seconds` is stopped: exit code 124 (or 137).
inline RunResult runProgram(const TempDir& dir, const std::vector<std::string>& arguments, int seconds = 120,
                            const std::string& executable = KESTRELON_EXE)
{
    std::string command = "cd " + shellQuoted(dir.path.string()) + " && XDG_DATA_HOME=" + shellQuoted(dir.file("data"))
                          + " timeout -k 5 " + std::to_string(seconds) + " " + shellQuoted(executable);
    // Appended in two steps: GCC 12 at -O3 misreads `" " + string` as an overlapping copy.
    for (const std::string& argument : arguments) {
        command += ' ';
        command += shellQuoted(argument);
    }
    command += " >out.txt 2>err.txt; echo $? >rc.txt";
    RunResult result;
    if (std::system(command.c_str()) != 0)
        return result;
    result.exitCode = std::atoi(readText(dir.file("rc.txt")).c_str());
    result.output = readText(dir.file("out.txt"));
    result.errors = readText(dir.file("err.txt"));
    return result;
}

// Runs the game (the built one unless `executable` names another) headless on `script`, in `dir` with its
// user data home there too.
inline RunResult runScript(const TempDir& dir, const std::string& script, const std::string& executable = KESTRELON_EXE)
{
    std::ofstream(dir.file("run.txt")) << script;
    return runProgram(dir, {"--headless", "--script", "run.txt"}, 600, executable);
}
