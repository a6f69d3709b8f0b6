// The command line: options read in order, --help and --version, refused options, and pictures named at
// start that join the carousel as chosen ones do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/CommandLine.h"
#include "support/HeadlessRun.h"
#include "support/PictureFiles.h"

namespace {

using Words = std::vector<std::string>;

// Each case lists the arguments and every field parseCommandLine should fill. The cases show these
// rules: the first help or version word decides the action, so a later unknown option is ignored.
// An unknown option before it refuses. Pictures read before a refusal stay recorded. "--script"
// takes the next word even when it looks like an option. "--" makes every later word a picture. A
// lone "-" is a picture. "--headless" stays set even when the line is refused.
TEST(CommandLine, ReadsOptionsInOrderAndEverythingElseAsPictures)
{
    struct Case {
        Words arguments;
        CommandAction action;
        bool headless;
        std::string script;
        Words pictures;
        std::string problem;
    };
    const Case cases[] = {
        {{}, CommandAction::Play, false, "", {}, ""},
        {{"a.jpg", "b c.png"}, CommandAction::Play, false, "", {"a.jpg", "b c.png"}, ""},
        {{"--help"}, CommandAction::Help, false, "", {}, ""},
        {{"-h", "--bogus"}, CommandAction::Help, false, "", {}, ""},
        {{"a.jpg", "--version"}, CommandAction::Version, false, "", {"a.jpg"}, ""},
        {{"--headless", "--script", "s.txt", "p.bmp"}, CommandAction::Play, true, "s.txt", {"p.bmp"}, ""},
        {{"p.bmp", "--script", "--help", "--headless"}, CommandAction::Play, true, "--help", {"p.bmp"}, ""},
        {{"--", "-odd.jpg", "--help"}, CommandAction::Play, false, "", {"-odd.jpg", "--help"}, ""},
        {{"-"}, CommandAction::Play, false, "", {"-"}, ""},
        {{"--bogus", "--help"}, CommandAction::Refuse, false, "", {}, "unknown option '--bogus'"},
        {{"a.jpg", "-x"}, CommandAction::Refuse, false, "", {"a.jpg"}, "unknown option '-x'"},
        {{"--headless"}, CommandAction::Refuse, true, "", {}, "option '--headless' needs '--script FILE'"},
        {{"--headless", "--script"}, CommandAction::Refuse, true, "", {}, "option '--script' needs a file"},
        {{"--script", "s.txt"},
         CommandAction::Refuse,
         false,
         "s.txt",
         {},
         "option '--script' works only with '--headless'"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& word : c.arguments)
            line += " " + word;
        // The trace shows the case as a typed command line, e.g. "kestrelon -h --bogus".
        SCOPED_TRACE("kestrelon" + line);
        const CommandLine read = parseCommandLine(c.arguments);
        EXPECT_EQ(read.action, c.action);
        EXPECT_EQ(read.headless, c.headless);
        EXPECT_EQ(read.script, c.script);
        EXPECT_EQ(read.pictures, c.pictures);
        EXPECT_EQ(read.problem, c.problem);
    }
}

// "--pieces" accepts whole numbers from 300 to 2000 inclusive; 299 and 2001 are refused as
// boundaries. A refused count leaves largePieces at 0. Values parsed before a later refusal are
// kept, e.g. 500 when "--style fancy" fails. The style defaults to Classic. "--style" and
// "--rotation" are refused without a count, and a count needs exactly one picture.
TEST(CommandLine, LargePuzzleOptionsNeedPiecesAndOnePicture)
{
    struct Case {
        Words arguments;
        CommandAction action;
        uint32_t pieces;
        LargeStyle style;
        bool rotation;
        std::string problem;
    };
    const Case cases[] = {
        {{"--pieces", "300", "p.jpg"}, CommandAction::Play, 300, LargeStyle::Classic, false, ""},
        {{"p.jpg", "--pieces", "2000", "--style", "curly", "--rotation"},
         CommandAction::Play,
         2000,
         LargeStyle::Curly,
         true,
         ""},
        {{"--style", "rectangular", "--pieces", "1000", "p.png"},
         CommandAction::Play,
         1000,
         LargeStyle::Rectangular,
         false,
         ""},
        {{"--headless", "--script", "s.txt", "--pieces", "750", "p.bmp"},
         CommandAction::Play,
         750,
         LargeStyle::Classic,
         false,
         ""},
        {{"--pieces", "299", "p.jpg"},
         CommandAction::Refuse,
         0,
         LargeStyle::Classic,
         false,
         "option '--pieces' needs a whole number from 300 to 2000, not '299'"},
        {{"--pieces", "2001", "p.jpg"},
         CommandAction::Refuse,
         0,
         LargeStyle::Classic,
         false,
         "option '--pieces' needs a whole number from 300 to 2000, not '2001'"},
        {{"--pieces", "500.5", "p.jpg"},
         CommandAction::Refuse,
         0,
         LargeStyle::Classic,
         false,
         "option '--pieces' needs a whole number from 300 to 2000, not '500.5'"},
        {{"--pieces", "-500", "p.jpg"},
         CommandAction::Refuse,
         0,
         LargeStyle::Classic,
         false,
         "option '--pieces' needs a whole number from 300 to 2000, not '-500'"},
        {{"--pieces"},
         CommandAction::Refuse,
         0,
         LargeStyle::Classic,
         false,
         "option '--pieces' needs a number of pieces"},
        {{"--pieces", "500", "--style", "fancy", "p.jpg"},
         CommandAction::Refuse,
         500,
         LargeStyle::Classic,
         false,
         "option '--style' needs rectangular, classic or curly, not 'fancy'"},
        {{"--pieces", "500", "p.jpg", "--style"},
         CommandAction::Refuse,
         500,
         LargeStyle::Classic,
         false,
         "option '--style' needs rectangular, classic or curly"},
        {{"--style", "curly", "p.jpg"},
         CommandAction::Refuse,
         0,
         LargeStyle::Curly,
         false,
         "option '--style' works only with '--pieces N'"},
        {{"--rotation", "p.jpg"},
         CommandAction::Refuse,
         0,
         LargeStyle::Classic,
         true,
         "option '--rotation' works only with '--pieces N'"},
        {{"--pieces", "500"},
         CommandAction::Refuse,
         500,
         LargeStyle::Classic,
         false,
         "option '--pieces' needs exactly one picture"},
        {{"--pieces", "500", "a.jpg", "b.jpg"},
         CommandAction::Refuse,
         500,
         LargeStyle::Classic,
         false,
         "option '--pieces' needs exactly one picture"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& word : c.arguments)
            line += " " + word;
        SCOPED_TRACE("kestrelon" + line);
        const CommandLine read = parseCommandLine(c.arguments);
        EXPECT_EQ(read.action, c.action);
        EXPECT_EQ(read.largePieces, c.pieces);
        EXPECT_EQ(read.largeStyle, c.style);
        EXPECT_EQ(read.largeRotation, c.rotation);
        EXPECT_EQ(read.problem, c.problem);
    }
}

// Whether `text` starts with the first part and holds the others after it, in order; an empty list wants no text.
bool holdsInOrder(const std::string& text, const Words& parts)
{
    // Refusal cases pass no parts, which requires standard output to be completely empty.
    if (parts.empty())
        return text.empty();
    // rfind from position 0 only matches at the start, so this tests whether the text begins with
    // the first part.
    if (text.rfind(parts[0], 0) != 0)
        return false;
    std::size_t at = parts[0].size();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // Each search starts after the end of the previous match, so parts can neither overlap nor
        // go back. For "abcabc" with parts {"ab", "c", "a"}: "c" is found at 2, the search moves
        // to 3, "a" is found at 3, and the result is true.
        at = text.find(parts[i], at);
        if (at == std::string::npos)
            return false;
        at += parts[i].size();
    }
    return true;
}

// Runs the real program in a fresh temp dir. Help and version exit 0 and write only to standard
// output. Refusals exit 2, leave standard output empty, and write the program name, the problem
// and a hint line pointing to --help.
TEST(CommandLine, HelpAndVersionGoToStandardOutputAndRefusalsToStandardError)
{
    const std::string tryHelp = "Try 'kestrelon --help' for more information.\n";
    struct Case {
        Words arguments;
        int exitCode;
        Words output;  // standard output starts with the first and holds the rest in this order
        bool oneLine;  // and is a single line
        std::string errors;
    };
    const Case cases[] = {
        {{"--help"},
         0,
         {"Usage: kestrelon [PICTURE...]\n", "\nKeys:\n", "F11", "\nFiles:\n", "puzzle_game"},
         false,
         ""},
        {{"-h"}, 0, {"Usage: kestrelon "}, false, ""},
        {{"--version"}, 0, {"kestrelon "}, true, ""},
        {{"--bogus"}, 2, {}, false, "kestrelon: unknown option '--bogus'\n" + tryHelp},
        {{"--headless"}, 2, {}, false, "kestrelon: option '--headless' needs '--script FILE'\n" + tryHelp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        TempDir dir;
        const RunResult run = runProgram(dir, c.arguments, 30);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(holdsInOrder(run.output, c.output)) << run.output;
        if (c.oneLine) {
            EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
        }
        EXPECT_EQ(run.errors, c.errors);
    }
}

// Each line, measured from its start to its newline, must be under 80 characters.
TEST(CommandLine, HelpFitsATerminal)
{
    TempDir dir;
    const RunResult run = runProgram(dir, {"--help"}, 30);
    std::size_t start = 0;
    for (std::size_t end = run.output.find('\n'); end != std::string::npos; end = run.output.find('\n', start)) {
        EXPECT_LT(end - start, 80u) << run.output.substr(start, end - start);
        start = end + 1;
    }
}

// View points of the menu's controls and of the game menu.
const std::string kToMenu = "frames 2\ntap 320 240\nframes 2\nexpect-state menu\n";
// Taps the add-picture control and lets one frame pass so the chosen file is read.
const std::string kAddPicture = "tap 271 272\nframes 1\n";
// Taps PLAY and checks that the game screen is showing two frames later.
const std::string kPlay = "tap 117 336\nframes 2\nexpect-state game\n";
// Opens the game menu from the top-right corner, then taps its exit entry; per the close tests,
// this save-and-quit keeps the puzzle.
const std::string kSaveAndQuit = "tap 637 2\nframes 1\ntap 637 145\nframes 1\n";

// Pixels of a 24-bit screenshot close to the colour.
int pixelsNear(const std::string& path, uint8_t r, uint8_t g, uint8_t b)
{
    // Skips the 54-byte header and reads 3-byte pixels with no row padding. BMP stores each pixel
    // as blue, green, red, so the red byte is at i + 2. Each channel may differ by up to 11:
    // 30,45,235 counts as near 24,40,240.
    const std::vector<unsigned char> bytes = readFileBytes(path);
    int count = 0;
    for (std::size_t i = 54; i + 2 < bytes.size(); i += 3) {
        if (std::abs(bytes[i + 2] - r) < 12 && std::abs(bytes[i + 1] - g) < 12 && std::abs(bytes[i] - b) < 12)
            ++count;
    }
    return count;
}

// Three runs per case. The first chooses pictures through the menu and takes a screenshot. The
// second names the same pictures on the command line, expects the same screenshot, and plays and
// saves. The third resumes that save from another working folder.
TEST(CommandLineRun, PicturesNamedAtStartJoinTheCarouselAsChosenOnesDo)
{
    struct Case {
        const char* name;
        Words pictures;
        bool told;  // the player is told of a picture refused
    };
    const Case cases[] = {
        {"two pictures", {"red.bmp", "blue.jpg"}, false},
        {"one refused by its size", {"small.bmp", "blue.jpg"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("red.bmp", plainBmp(400, 300, 248, 16, 16));
        // 190 x 140 is the picture the case refuses by its size. The red BMP and the blue JPEG are
        // 400 x 300.
        dir.write("small.bmp", plainBmp(190, 140, 248, 16, 16));
        dir.write("blue.jpg", plainJpeg(400, 300, 24, 40, 240));
        std::string chosen = kToMenu;
        for (const std::string& picture : c.pictures)
            chosen += "choose-file " + dir.file(picture) + "\n" + kAddPicture;
        RunResult run = runScript(dir, chosen + "screenshot chosen.bmp\n");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        // Standard output is non-empty only when a picture is refused, and that refusal text
        // becomes the prefix expected from the second run.
        EXPECT_EQ(run.output.empty(), !c.told) << run.output;
        const std::string messages = run.output;

        // The chosen pictures are remembered; the named ones must join a carousel without them.
        std::filesystem::remove(dir.file("data/kestrelon/settings"));
        // After PLAY, the script saves and quits so that the third run has an unfinished puzzle to
        // resume.
        std::ofstream(dir.file("named.txt"))
            << kToMenu + "screenshot named.bmp\n" + kPlay + "screenshot game.bmp\n" + kSaveAndQuit;
        // Named relative to the working folder; the game keeps their full paths.
        Words arguments = {"--headless", "--script", "named.txt"};
        arguments.insert(arguments.end(), c.pictures.begin(), c.pictures.end());
        // The picture names are relative to dir, the working folder runProgram uses.
        run = runProgram(dir, arguments);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        // The title names the puzzle in the frame PLAY starts it.
        EXPECT_EQ(run.output, messages + "title: kestrelon - blue - 9 groups left - 0:00\n");
        // Identical screenshot bytes show the named pictures produced the same carousel as the
        // chosen ones.
        EXPECT_TRUE(readFileBytes(dir.file("named.bmp")) == readFileBytes(dir.file("chosen.bmp")));
        // The last picture is the one played.
        EXPECT_GT(pixelsNear(dir.file("game.bmp"), 24, 40, 240), 20000);

        // The saved puzzle finds its picture from another working folder.
        TempDir elsewhere;
        // Moving only the data folder tests that the save holds the picture's full path, not one
        // relative to the old working folder.
        std::filesystem::rename(dir.file("data"), elsewhere.file("data"));
        // "answer yes" accepts the resume offer, and the state check confirms the saved puzzle
        // reopened on the game screen.
        run = runScript(elsewhere, "answer yes\nframes 2\nexpect-state game\n");
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        // Only the offer to resume, no word of a missing picture; the title names the picture played.
        EXPECT_EQ(run.output,
                  "message: Info: Would you like to load the current incomplete puzzle?\n"
                  "title: kestrelon - blue - 9 groups left - 0:00\n");
    }
}

}  // namespace
