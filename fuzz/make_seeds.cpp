// Writes the fuzz targets' seed corpora: small shipped data files and small valid files of every kind the
// readers take, made with the tests' file builders, the game's own JPEG and PNG encoders and its own saved
// games.
// Usage: kestrelon_fuzz_seeds PROGRAM_FOLDER CORPUS_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SavedGameWorld.h"
#include "game/Board.h"
#include "game/NewPuzzle.h"
#include "game/PlayerSettings.h"
#include "game/PuzzleTime.h"
#include "game/Records.h"
#include "game/SavedGameFormat.h"
#include "geometry/GameRandom.h"
#include "support/BmpBuilder.h"
#include "support/JpegEncoder.h"
#include "support/PictureSamples.h"
#include "support/TableBlocks.h"
#include "table/LargeSave.h"

namespace fs = std::filesystem;

namespace {

fs::path corpusRoot;

// Starts a target's corpus afresh, so that a rewrite leaves exactly the seeds below.
fs::path corpus(const std::string& target)
{
    fs::path dir = corpusRoot / target;
    // remove_all returns without error when the folder does not exist yet, so the first run and
    // every later run both end here with an empty folder. A filesystem failure throws, and main
    // reports it and exits with 1.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void writeSeed(const fs::path& dir, const std::string& name, const Bytes& bytes)
{
    // The stream is checked only after the write, so a failed open and a short write both show up
    // as a failed stream and throw.
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + (dir / name).string());
}

Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    // istreambuf_iterator copies every byte as it stands, skipping no whitespace, so shipped
    // binaries come through unchanged. A missing shipped file throws above, and the whole run
    // stops.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint8_t patternByte(uint32_t i)
{
    // The pattern is fixed, with no random source, so every run writes the same seeds. For
    // example, i = 0 gives 0, i = 1 gives 37, and i = 8 gives 8 * 37 + 1 * 11 = 307, which wraps
    // to 51.
    return static_cast<uint8_t>(i * 37 + (i >> 3) * 11);
}

void putPattern(Bytes& bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(patternByte(static_cast<uint32_t>(i)));
}

// 16-bit artwork: rows padded to 4 bytes when the width is odd, `offBits` past a bit-fields header.
Bytes assetBmp(int width, int height, uint32_t offBits)
{
    Bytes bytes = bmpHeader(width, height, 16, offBits);
    // Each channel mask is written only if it still ends at or before offBits. offBits 66 leaves
    // 12 bytes more than 54, room for all three masks, and offBits 54 leaves room for none.
    for (uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu})
        if (bytes.size() + 4 <= offBits)
            putU32(bytes, mask);
    // offBits must not be less than the bytes already written; the subtraction is unsigned.
    putFill(bytes, offBits - bytes.size(), 0);
    for (int y = 0; y < height; ++y) {
        putPattern(bytes, static_cast<std::size_t>(width) * 2);
        // A 16-bit row of an odd width is 2 mod 4 bytes long, so two zero bytes align it. Width 3
        // gives 6 + 2 = 8 bytes. Any even width gives a multiple of 4 already.
        if (width % 2 != 0)
            putFill(bytes, 2, 0);
    }
    return bytes;
}

// 16-bit pixels without row padding, then the alpha plane from the next multiple of 4.
Bytes assetBmpa(int width, int height, uint32_t offBits)
{
    Bytes bytes = bmpHeader(width, height, 16, offBits);
    putFill(bytes, offBits - bytes.size(), 0);
    putPattern(bytes, static_cast<std::size_t>(width) * height * 2);
    // Pads to the next multiple of 4, or adds nothing when already aligned. 66 + 4 * 3 * 2 = 90
    // gets 2 bytes, while 54 + 3 * 5 * 2 = 84 gets none.
    putFill(bytes, (4 - bytes.size() % 4) % 4, 0);
    for (int i = 0; i < width * height; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 255 / (width * height)));
    return bytes;
}

Bytes maskFile(int width, int height)
{
    Bytes bytes;
    // The mask file is two 16-bit sizes, then one coverage byte per pixel with no row padding.
    putU16(bytes, width);
    putU16(bytes, height);
    for (int i = 0; i < width * height; ++i)
        bytes.push_back((i % width + i / width) % 3 == 0 ? 0 : static_cast<uint8_t>(i * 7 + 1));
    return bytes;
}

Bytes fontFile(int stripWidth, int lineHeight)
{
    Bytes bytes;
    // The strip width and line height come first, then one byte for each of the stripWidth *
    // lineHeight pixels.
    putU16(bytes, stripWidth);
    putU16(bytes, lineHeight);
    putPattern(bytes, static_cast<std::size_t>(stripWidth) * lineHeight);
    return bytes;
}

// The canonical 44-byte header and `sampleBytes` of samples.
Bytes wavFile(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t sampleBytes)
{
    // Stereo 16-bit gives 2 * 16 / 8 = 4 bytes per frame. At 44100 Hz that makes a byte rate of
    // 176400.
    uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    Bytes bytes = {'R', 'I', 'F', 'F'};
    // The RIFF size counts everything after its own 8 bytes: the remaining 36 header bytes plus
    // the samples.
    putU32(bytes, 36 + sampleBytes);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // A 16-byte fmt chunk with format tag 1, plain PCM.
    putU32(bytes, 16);
    putU16(bytes, 1);
    putU16(bytes, channels);
    putU32(bytes, rate);
    putU32(bytes, rate * blockAlign);
    putU16(bytes, blockAlign);
    putU16(bytes, bits);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    putU32(bytes, sampleBytes);
    putPattern(bytes, sampleBytes);
    return bytes;
}

// A BMP picture of 8, 16 or 24 bits; 8-bit ones list `colours` palette entries in the header but carry all
// 256, as the game reads them.
Bytes pictureBmp(int bitCount, int width, int height, uint32_t colours = 0)
{
    // An 8-bit picture always carries a 1024-byte palette, 256 entries of 4 bytes. The pixels
    // therefore start at 54 + 1024 whatever `colours` says.
    uint32_t paletteBytes = bitCount == 8 ? 1024 : 0;
    Bytes bytes = bmpHeader(width, height, static_cast<uint16_t>(bitCount), 54 + paletteBytes, colours);
    putPattern(bytes, paletteBytes);
    uint32_t rowBytes = static_cast<uint32_t>(width) * bitCount / 8;
    for (int y = 0; y < height; ++y) {
        putPattern(bytes, rowBytes);
        // Rows are padded to 4 bytes. 24-bit width 7 gives 21 + 3, 8-bit width 5 gives 5 + 3, and
        // 16-bit width 3 gives 6 + 2.
        putFill(bytes, (4 - rowBytes % 4) % 4, 0);
    }
    return bytes;
}

// Just the two headers, which is all the size check reads.
Bytes bmpHeaders(int32_t width, int32_t height)
{
    return bmpHeader(width, height, 24);
}

Bytes jpeg(uint32_t width, uint32_t height, JpegColour colour, int quality, bool progressive)
{
    // Grey has one channel, RGB three and CMYK four. The channel offset of 80 makes the channels
    // differ, and the byte cast wraps the gradient.
    std::size_t channels = colour == JpegColour::Grey ? 1 : colour == JpegColour::Rgb ? 3 : 4;
    std::vector<uint8_t> pixels(width * height * channels);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (std::size_t c = 0; c < channels; ++c)
                pixels[(y * width + x) * channels + c] = static_cast<uint8_t>(x * 8 + y * 5 + c * 80);
    std::vector<uint8_t> file = encodeJpeg(pixels.data(), width, height, colour, quality, progressive);
    // An empty result from the encoder is taken as a failure.
    if (file.empty())
        throw std::runtime_error("cannot encode a JPEG seed");
    return Bytes(file.begin(), file.end());
}

// The setup's progress reports are dropped; the seeds are made with no screen.
void noProgress(int) {}

// A puzzle on the saved game's small world, played a little (two pieces joined, turned to match when the
// style turns pieces, and their group moved), then written out by the game. The bytes must parse again.
Bytes savedPuzzle(const FigureTable& figures, uint8_t style, uint8_t rotate, uint32_t columns, uint32_t rows)
{
    SetupHooks hooks;
    hooks.progress = noProgress;
    hooks.figures = &figures;
    gameSrand(7);
    Board board;
    initBoard(board);
    if (!newPuzzle(board, kWorldPicture, style, rotate, 1, columns, rows, hooks))
        throw std::runtime_error("cannot set up a puzzle for a saved game seed");
    Piece& a = board.pieces[0];
    // A piece with no neighbours is written as set up, unplayed.
    if (a.neighbourCount != 0) {
        Piece& b = board.pieces[a.neighbourIds[0]];
        // The loop ends once a's rotation equals b's. When the two already match it never runs.
        while (a.place.rotation != b.place.rotation)
            turnGroup(a);
        joinGroups(a, b, board.pieces.get(), board.pieceCount);
        // The move goes through the group head named by a's groupId, so the whole joined group
        // moves.
        moveGroupBy(board.pieces[a.place.groupId], 17, -9);
    }
    // The board is encoded before destroyBoard frees it, then parsed again against the same
    // figures.
    Bytes bytes = encodeSavedGame(board);
    destroyBoard(board);
    if (!parseSavedGame(bytes, figures).game)
        throw std::runtime_error("a saved game seed does not parse");
    return bytes;
}

void writeSavedGameSeeds()
{
    enterWorld(fuzzFolder().dir.path);
    FigureTable figures;
    makeWorldFigures(figures);
    fs::path dir = corpus("fuzz_saved_game");
    writeSeed(dir, "rectangular.puzzle", savedPuzzle(figures, kStyleRectangular, 0, 3, 3));
    writeSeed(dir, "classic_rotated.puzzle", savedPuzzle(figures, kStyleClassic, 1, 3, 3));
    writeSeed(dir, "curly.puzzle", savedPuzzle(figures, kStyleCurly, 0, 4, 3));
    writeSeed(dir, "fancy_rotated.puzzle", savedPuzzle(figures, kStyleFancy, 1, 0, 0));
    writeSeed(dir, "finished.puzzle", Bytes{0, 0, 0, 0});
}

// A large puzzle on cell blocks with its first pieces let go at home, so some have joined, written out by the
// game. The bytes must parse again.
Bytes largeSave(LargeGrid grid, uint32_t width, uint32_t height, bool rotation, LargeStyle style, uint32_t joined)
{
    LargeSave save{blockPuzzle(grid, width, height, rotation, 5, style, "/pictures/lake ☼.jpg"), 754000, 2};
    TablePuzzle& puzzle = save.puzzle;
    // Each of the first `joined` pieces has its group set to origin (12, -7), unturned, raised and
    // dropped. A 3 x 2 grid with joined 6 drops all of its pieces, and a 6 x 6 grid with 18 drops
    // half of its 36.
    for (uint32_t piece = 0; piece < joined; ++piece) {
        const uint32_t group = puzzle.groupOf[piece];
        puzzle.groups[group].originX = 12;
        puzzle.groups[group].originY = -7;
        puzzle.groups[group].rotation = 0;
        raiseGroup(puzzle, group);
        dropGroup(puzzle, group);
    }
    const std::string bytes = encodeLargeSave(save);
    // A seed that the large puzzle parser rejects would start that corpus from nothing, so it
    // stops the run instead.
    if (!parseLargeSave(bytes))
        throw std::runtime_error("a large puzzle seed does not parse");
    return Bytes(bytes.begin(), bytes.end());
}

void writeLargeSaveSeeds()
{
    fs::path dir = corpus("fuzz_large_save");
    writeSeed(dir, "scattered.kpz", largeSave({4, 3}, 120, 90, false, LargeStyle::Classic, 0));
    writeSeed(dir, "rotated_joined.kpz", largeSave({5, 4}, 150, 120, true, LargeStyle::Curly, 6));
    writeSeed(dir, "rectangular_half.kpz", largeSave({6, 6}, 60, 60, false, LargeStyle::Rectangular, 18));
    writeSeed(dir, "solved.kpz", largeSave({3, 2}, 90, 60, true, LargeStyle::Classic, 6));
}

// The saved game's length in a byte, its bytes, then the time file the game writes beside it.
Bytes timeSeed(const std::string& game, const std::string& timeFile)
{
    // The length must fit in one byte, and the seven-byte games used here do. The fuzz target
    // reads the length as min(first byte, size - 1).
    Bytes bytes = {static_cast<uint8_t>(game.size())};
    bytes.insert(bytes.end(), game.begin(), game.end());
    bytes.insert(bytes.end(), timeFile.begin(), timeFile.end());
    return bytes;
}

void writeTimeAndRecordsSeeds()
{
    // The two saved games are the same length and differ only in their last three bytes.
    const std::string older = std::string("\x02\x00\x00\x00old", 7);
    const std::string newer = std::string("\x02\x00\x00\x00new", 7);
    PuzzleTime time;
    time.playedMs = 754321;
    time.hints = 2;
    const std::string olderFile = encodePuzzleTime(time, older);
    PuzzleTime lost;
    lost.playedMs = 4000;
    lost.unknown = 1;
    // The newer game's time is written with the older game's entry carried along. Read with either
    // game as the key, the same file gives each its own time.
    const std::string pair = encodePuzzleTime(lost, newer, timeEntryFor(olderFile, older));
    fs::path dir = corpus("fuzz_puzzle_time");
    writeSeed(dir, "one.time", timeSeed(older, olderFile));
    writeSeed(dir, "pair_older.time", timeSeed(older, pair));
    writeSeed(dir, "pair_newer_unknown.time", timeSeed(newer, pair));

    // The second path holds a percent sign, a newline, a tab and bytes at and above 0x7F, so the
    // writer's escaping is part of a seed.
    const std::string records = encodeRecords({{{"/pictures/house 1.jpg", 2, 36, 0}, 860000, 2},
                                               {{"/a/100%\nnew\tline\x7F\xC3\xA9.png", 8, 24, 1}, 5, 0},
                                               {{"/b.bmp", 1, 9, 0}, 7, 3},
                                               {{"/c.png", 4, 2000, 1}, 3600000, 0}});
    dir = corpus("fuzz_records");
    writeSeed(dir, "four.records", Bytes(records.begin(), records.end()));
    // An empty list is encoded too, giving the parser the smallest file the game writes.
    const std::string none = encodeRecords({});
    writeSeed(dir, "none.records", Bytes(none.begin(), none.end()));
}

void writeSeeds(const fs::path& programFolder)
{
    fs::path dir = corpus("fuzz_asset_bitmap");
    // These shipped files are read from the program folder, and a missing one stops the run.
    for (const char* shipped : {"minus.bmp", "scroller.bmp"})
        writeSeed(dir, shipped, readFile(programFolder / shipped));
    writeSeed(dir, "odd_width_bitfields.bmp", assetBmp(3, 2, 66));
    writeSeed(dir, "even_width.bmp", assetBmp(4, 3, 54));

    dir = corpus("fuzz_alpha_bitmap");
    writeSeed(dir, "slider_ball.bmpa", readFile(programFolder / "slider_ball.bmpa"));
    writeSeed(dir, "gap_before_alpha.bmpa", assetBmpa(4, 3, 66));
    writeSeed(dir, "odd_width.bmpa", assetBmpa(3, 5, 54));

    dir = corpus("fuzz_mask");
    writeSeed(dir, "wide.bmpa", maskFile(5, 2));
    writeSeed(dir, "square.bmpa", maskFile(16, 16));
    writeSeed(dir, "single.bmpa", maskFile(1, 1));

    dir = corpus("fuzz_font");
    writeSeed(dir, "exact_strip.bmp", fontFile(1374, 2));
    writeSeed(dir, "wider_strip.bmp", fontFile(1380, 1));

    dir = corpus("fuzz_wav");
    writeSeed(dir, "click.wav", readFile(programFolder / "click.wav"));
    writeSeed(dir, "mono8.wav", wavFile(1, 11025, 8, 64));
    writeSeed(dir, "stereo16.wav", wavFile(2, 44100, 16, 96));
    writeSeed(dir, "header_only.wav", wavFile(1, 22050, 16, 0));

    // These buffers are made once and written into more than one corpus, so the picture and
    // thumbnail targets start from the same files.
    Bytes eightBit = pictureBmp(8, 5, 3, 16);
    Bytes sixteenBit = pictureBmp(16, 3, 4);
    Bytes wide = pictureBmp(24, 7, 5);
    Bytes tall = pictureBmp(24, 4, 6);
    const Sample sample = makeSample(5, 3, colourPalette(16));
    dir = corpus("fuzz_bmp_picture");
    writeSeed(dir, "palette_16_colours.bmp", eightBit);
    writeSeed(dir, "rgb565_odd_width.bmp", sixteenBit);
    writeSeed(dir, "wide_24.bmp", wide);
    writeSeed(dir, "tall_24.bmp", tall);
    writeSeed(dir, "one_bit.bmp", bmpOf(makeSample(9, 3, colourPalette(2)), {1}));
    writeSeed(dir, "run_length_4.bmp", bmpOf(sample, {4, 2}));
    writeSeed(dir, "run_length_8.bmp", bmpOf(sample, {8, 1}));
    writeSeed(dir, "top_down_32.bmp", bmpOf(sample, {32, 0, true}));
    writeSeed(dir, "bit_fields_32.bmp", bmpOf(sample, {32, 3, false, 124, {0xFF000000, 0xFF0000, 0xFF00}}));
    writeSeed(dir, "os2_core_4.bmp", coreBmpOf(sample, 4));

    Bytes palettePng = pngOf(sample, PngColour::Palette, 4, false);
    dir = corpus("fuzz_png_picture");
    writeSeed(dir, "palette_4.png", palettePng);
    writeSeed(dir, "grey_1_interlaced.png", pngOf(makeSample(9, 7, greyPalette(1)), PngColour::Grey, 1, true));
    writeSeed(dir, "rgba_16.png", pngOf(sample, PngColour::RgbAlpha, 16, false));
    writeSeed(dir, "grey_alpha.png", pngOf(makeSample(4, 6, greyPalette(8)), PngColour::GreyAlpha, 8, false));

    Bytes grey = jpeg(16, 16, JpegColour::Grey, 90, false);
    Bytes colour = jpeg(24, 17, JpegColour::Rgb, 80, false);
    Bytes progressive = jpeg(19, 9, JpegColour::Rgb, 75, true);
    dir = corpus("fuzz_jpeg_picture");
    writeSeed(dir, "grey.jpg", grey);
    writeSeed(dir, "colour.jpg", colour);
    writeSeed(dir, "progressive.jpg", progressive);
    writeSeed(dir, "cmyk.jpg", jpeg(8, 8, JpegColour::Cmyk, 90, false));
    // Wider than 640: decoded again at a reduced scale.
    writeSeed(dir, "reduced.jpg", jpeg(700, 8, JpegColour::Grey, 50, false));

    dir = corpus("fuzz_thumbnail");
    writeSeed(dir, "wide_24.bmp", wide);
    writeSeed(dir, "palette_16_colours.bmp", eightBit);
    writeSeed(dir, "colour.jpg", colour);
    writeSeed(dir, "progressive.jpg", progressive);
    writeSeed(dir, "beyond_limits.jpg", jpeg(300, 16, JpegColour::Grey, 50, false));
    writeSeed(dir, "palette_4.png", palettePng);

    dir = corpus("fuzz_picture_size");
    writeSeed(dir, "smallest.bmp", bmpHeaders(200, 148));
    writeSeed(dir, "landscape.bmp", bmpHeaders(640, 480));
    writeSeed(dir, "portrait.bmp", bmpHeaders(480, 640));
    writeSeed(dir, "too_small.bmp", bmpHeaders(148, 199));
    // A negative height is the BMP form for rows stored top first.
    writeSeed(dir, "top_down.bmp", bmpHeaders(640, -480));
    writeSeed(dir, "reduced.png", pngOf(makeSample(800, 600, greyPalette(1)), PngColour::Grey, 1, false));
    writeSeed(dir, "os2_core.bmp", coreBmpOf(makeSample(300, 200, colourPalette(2)), 1));
}

void writeSettingsSeed(const fs::path& dir, const std::string& name, const PlayerSettings& settings)
{
    // The seed goes through the game's own writer, so it is in exactly the form the parser reads.
    const std::string text = playerSettingsText(settings);
    writeSeed(dir, name, Bytes(text.begin(), text.end()));
}

// Settings files as the game writes them: a first run's, and one with every setting changed and the player's
// pictures, their paths holding bytes that are written escaped.
void writePlayerSettingsSeeds()
{
    fs::path dir = corpus("fuzz_player_settings");
    writeSettingsSeed(dir, "first_run.txt", PlayerSettings{});
    PlayerSettings changed;
    changed.view = "pixel-exact";
    changed.volume = 85;
    changed.flipScreen = 1;
    changed.rotateKey = 'R';
    changed.background = 0x07E0;
    changed.smoothDragging = 1;
    changed.tableBackground = 0x406080;
    // Two of these paths hold a newline and a tab, and the writer must escape both. currentPicture
    // 3 indexes within these five entries.
    changed.ring = {{"cats.bmp", 0},
                    {"/home/player/Pictures/lake ☼.jpg", 1},
                    {"house1.bmp", 0},
                    {"/tmp/two\nlines\tand a tab.png", 1},
                    {"classic_car.bmp", 0}};
    changed.currentPicture = 3;
    writeSettingsSeed(dir, "changed.txt", changed);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER CORPUS_FOLDER\n", argv[0]);
        // A wrong argument count exits with 2, apart from the 1 of a failed write.
        return 2;
    }
    // Absolute, since the saved games are made in a folder of their own.
    corpusRoot = fs::absolute(argv[2]);
    try {
        // Both paths are made absolute before this call, because writeSavedGameSeeds changes the
        // current folder. A relative path would then resolve against the temporary folder.
        writeSeeds(fs::absolute(argv[1]));
        writeSavedGameSeeds();
        writeLargeSaveSeeds();
        writePlayerSettingsSeeds();
        writeTimeAndRecordsSeeds();
    } catch (const std::exception& e) {
        // Corpora finished before the failure stay on disk; only the exit status tells the run
        // fell short.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
