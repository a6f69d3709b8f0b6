// The saved large puzzle: its bytes, checked whole when read back, and its files in the data folder.
#include "table/LargeSave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/SmallFile.h"
#include "gfx/FullPicture.h"
#include "platform/Platform.h"

namespace {

// Little-endian throughout: "KPZL", version u16, path length u16 and the path's UTF-8 bytes, piece count u32,
// columns u16, rows u16, style u8, rotation u8, seed u32, picture width u32 and height u32, the table's left,
// top, right and bottom as f64; group count u32, each group's origin x and y i32, turn u8, piece count u32
// and its pieces u32 (ascending); the stack's group indexes u32, bottom first; played ms u64, hints u32.
constexpr uint8_t kMagic[4] = {'K', 'P', 'Z', 'L'};
// A reader accepts only this exact version, so any other version is treated as damaged.
constexpr uint16_t kVersion = 1;
// The path limit holds both ways: writeLargeSave refuses a longer path, so its length always fits
// the u16 field, and readHeader refuses one too.
constexpr uint32_t kMaxPathBytes = 4096;
// Far more than the largest count offered; a file beyond it is damaged.
constexpr uint32_t kMaxPieces = 8192;
// Tables and groups stay within a few picture sides of the picture.
constexpr double kMaxCoordinate = 1.0e7;
// A file larger than this comes back from readSmallFile as something other than Read, and
// readLargeSave then reports it as damaged.
constexpr uint32_t kMaxFileBytes = 4u << 20;
// The same extension names the files in largeSavePath and picks them out in listLargeSaves.
constexpr const char* kExtension = ".kpz";

// ---- writing -------------------------------------------------------------------------------------

void putU8(std::string& out, uint8_t value)
{
    out.push_back(static_cast<char>(value));
}

void putU16(std::string& out, uint16_t value)
{
    // Low byte first. The wider writers build on this, so putU32(0x12345678) writes 78 56 34 12.
    putU8(out, static_cast<uint8_t>(value));
    putU8(out, static_cast<uint8_t>(value >> 8));
}

void putU32(std::string& out, uint32_t value)
{
    putU16(out, static_cast<uint16_t>(value));
    putU16(out, static_cast<uint16_t>(value >> 16));
}

void putU64(std::string& out, uint64_t value)
{
    putU32(out, static_cast<uint32_t>(value));
    putU32(out, static_cast<uint32_t>(value >> 32));
}

void putF64(std::string& out, double value)
{
    uint64_t bits;
    // Copying the bit pattern lets a double come back identical from f64, including its sign and
    // any fraction.
    std::memcpy(&bits, &value, 8);
    putU64(out, bits);
}

// ---- reading -------------------------------------------------------------------------------------

// Little-endian values from the bytes; reading past their end fails the reader and gives zeros.
struct Reader {
    std::string_view bytes;
    size_t at = 0;
    bool failed = false;

    size_t left() const { return bytes.size() - at; }
    uint64_t take(size_t count)
    {
        // Once a read fails, the reader stays failed and every later read returns 0 without
        // moving. Callers can therefore read a run of fields and check `failed` once.
        if (failed || left() < count) {
            failed = true;
            return 0;
        }
        uint64_t value = 0;
        for (size_t i = 0; i < count; ++i)
            value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        at += count;
        return value;
    }
    uint8_t u8() { return static_cast<uint8_t>(take(1)); }
    uint16_t u16() { return static_cast<uint16_t>(take(2)); }
    uint32_t u32() { return static_cast<uint32_t>(take(4)); }
    // The bit pattern is taken as two's complement, the reverse of the casts that encodeLargeSave
    // uses for the origins.
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint64_t u64() { return take(8); }
    double f64()
    {
        const uint64_t bits = u64();
        double value;
        std::memcpy(&value, &bits, 8);
        return value;
    }
};

bool sane(double value)
{
    // This rejects NaN and infinities as well as magnitudes beyond kMaxCoordinate. Integer origins
    // pass through it as doubles and only their size is checked.
    return std::isfinite(value) && std::fabs(value) <= kMaxCoordinate;
}

bool readHeader(Reader& in, TablePuzzle& puzzle)
{
    for (uint8_t expected : kMagic) {
        if (in.u8() != expected)
            return false;
    }
    if (in.u16() != kVersion)
        return false;
    const uint32_t pathBytes = in.u16();
    // The length is checked against the bytes left before substr, so the path is never cut short.
    // `at` moves by hand because take reads numbers, not strings.
    if (in.failed || pathBytes == 0 || pathBytes > kMaxPathBytes || pathBytes > in.left())
        return false;
    puzzle.picturePath.assign(in.bytes.substr(in.at, pathBytes));
    in.at += pathBytes;
    // The save's file name hashes the path followed by a zero byte, so a path holding a zero byte
    // is refused.
    if (puzzle.picturePath.find('\0') != std::string::npos)
        return false;
    // These fields are read without checks in between. A short file leaves `failed` set and zeros
    // behind, caught by the single test below.
    puzzle.pieceCount = in.u32();
    puzzle.grid.columns = in.u16();
    puzzle.grid.rows = in.u16();
    const uint8_t style = in.u8();
    puzzle.rotation = in.u8();
    puzzle.seed = in.u32();
    puzzle.pictureWidth = in.u32();
    puzzle.pictureHeight = in.u32();
    puzzle.table.left = in.f64();
    puzzle.table.top = in.f64();
    puzzle.table.right = in.f64();
    puzzle.table.bottom = in.f64();
    // The raw byte is kept and compared against Curly below, because the enum itself may hold any
    // value.
    puzzle.style = static_cast<LargeStyle>(style);
    const TableBounds& t = puzzle.table;
    // Columns and rows come from u16 fields, so their product fits in 32 bits before it is
    // compared with kMaxPieces. The rotation flag is only 0 or 1, and the table must enclose the
    // whole picture.
    return !in.failed && puzzle.pieceCount >= 1 && puzzle.pieceCount <= kMaxPieces && puzzle.grid.columns >= 1
           && puzzle.grid.rows >= 1 && puzzle.grid.columns * puzzle.grid.rows <= kMaxPieces
           && style <= static_cast<uint8_t>(LargeStyle::Curly) && puzzle.rotation <= 1 && puzzle.pictureWidth >= 1
           && puzzle.pictureWidth <= kFullPictureMaxSide && puzzle.pictureHeight >= 1
           && puzzle.pictureHeight <= kFullPictureMaxSide && sane(t.left) && sane(t.top) && sane(t.right)
           && sane(t.bottom) && t.left <= 0.0 && t.top <= 0.0 && t.right >= puzzle.pictureWidth
           && t.bottom >= puzzle.pictureHeight;
}

// Every piece in exactly one group, each group's pieces ascending, and one turn for all when pieces may
// not be turned.
bool readGroups(Reader& in, TablePuzzle& puzzle)
{
    // Groups cover the grid's cells, columns times rows, which need not equal the stored
    // pieceCount.
    const uint32_t pieces = puzzle.grid.columns * puzzle.grid.rows;
    const uint32_t groupCount = in.u32();
    // Each group takes at least 13 bytes: its origin, turn, count and one piece.
    if (in.failed || groupCount == 0 || groupCount > pieces || groupCount > in.left() / 13)
        return false;
    // Every piece starts at groupCount, an index no group has, meaning "not yet placed". A piece
    // named twice is caught when it is no longer at that value.
    puzzle.groupOf.assign(pieces, groupCount);
    puzzle.groups.resize(groupCount);
    uint32_t placed = 0;
    for (uint32_t g = 0; g < groupCount; ++g) {
        TableGroup& group = puzzle.groups[g];
        group.originX = in.i32();
        group.originY = in.i32();
        group.rotation = in.u8();
        const uint32_t count = in.u32();
        // `placed` never exceeds `pieces`, so the subtraction cannot wrap. Checking the count
        // against the bytes left bounds the resize before any piece is read.
        if (in.failed || group.rotation > 3 || (puzzle.rotation == 0 && group.rotation != 0) || count == 0
            || count > pieces - placed || count > in.left() / 4 || !sane(group.originX) || !sane(group.originY))
            return false;
        group.pieces.resize(count);
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t piece = in.u32();
            // Requiring each piece to be greater than the one before keeps the list strictly
            // ascending, so a group cannot repeat a piece.
            if (piece >= pieces || puzzle.groupOf[piece] != groupCount || (k > 0 && piece <= group.pieces[k - 1]))
                return false;
            group.pieces[k] = piece;
            puzzle.groupOf[piece] = g;
        }
        placed += count;
    }
    // With no repeats allowed, a total equal to `pieces` means every piece sits in exactly one
    // group. The second test ensures the whole stack can be read.
    if (placed != pieces || groupCount > in.left() / 4)
        return false;
    puzzle.stack.resize(groupCount);
    std::vector<uint8_t> seen(groupCount, 0);
    // The stack must name each group exactly once: entries out of range or repeated are refused,
    // and groupCount distinct entries cover them all.
    for (uint32_t& g : puzzle.stack) {
        g = in.u32();
        if (g >= groupCount || seen[g])
            return false;
        seen[g] = 1;
    }
    return !in.failed;
}

// FNV-1a, 64 bits.
uint64_t fnv1a(const std::string& bytes)
{
    // The standard 64-bit FNV offset basis; the multiplier below is the matching FNV prime.
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

bool endsWith(const std::string& text, std::string_view end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string encodeLargeSave(const LargeSave& save)
{
    const TablePuzzle& puzzle = save.puzzle;
    std::string out;
    for (uint8_t byte : kMagic)
        putU8(out, byte);
    putU16(out, kVersion);
    // writeLargeSave has already refused paths over kMaxPathBytes, so the cast keeps the whole
    // length.
    putU16(out, static_cast<uint16_t>(puzzle.picturePath.size()));
    out += puzzle.picturePath;
    putU32(out, puzzle.pieceCount);
    putU16(out, static_cast<uint16_t>(puzzle.grid.columns));
    putU16(out, static_cast<uint16_t>(puzzle.grid.rows));
    putU8(out, static_cast<uint8_t>(puzzle.style));
    putU8(out, puzzle.rotation);
    putU32(out, puzzle.seed);
    putU32(out, puzzle.pictureWidth);
    putU32(out, puzzle.pictureHeight);
    putF64(out, puzzle.table.left);
    putF64(out, puzzle.table.top);
    putF64(out, puzzle.table.right);
    putF64(out, puzzle.table.bottom);
    putU32(out, static_cast<uint32_t>(puzzle.groups.size()));
    for (const TableGroup& group : puzzle.groups) {
        // Negative origins are written as their two's-complement bits, and i32 restores them.
        putU32(out, static_cast<uint32_t>(group.originX));
        putU32(out, static_cast<uint32_t>(group.originY));
        putU8(out, group.rotation);
        putU32(out, static_cast<uint32_t>(group.pieces.size()));
        for (uint32_t piece : group.pieces)
            putU32(out, piece);
    }
    for (uint32_t g : puzzle.stack)
        putU32(out, g);
    putU64(out, save.playedMs);
    putU32(out, save.hints);
    return out;
}

std::optional<LargeSave> parseLargeSave(std::string_view bytes)
{
    Reader in{bytes};
    LargeSave save;
    if (!readHeader(in, save.puzzle) || !readGroups(in, save.puzzle))
        return std::nullopt;
    save.playedMs = in.u64();
    save.hints = in.u32();
    // Leftover bytes after the last field make the file count as damaged, just like missing ones.
    if (in.failed || in.left() != 0)
        return std::nullopt;
    return save;
}

std::string largeSaveFolder()
{
    return platform().userDataFolder() + "large/";
}

std::string largeSavePath(const std::string& picturePath, uint32_t pieceCount, LargeStyle style, bool rotation)
{
    // The path, a zero byte, then the count (little-endian), style and rotation bytes.
    std::string key = picturePath;
    key.push_back('\0');
    putU32(key, pieceCount);
    putU8(key, static_cast<uint8_t>(style));
    putU8(key, rotation ? 1 : 0);
    static constexpr char kDigits[] = "0123456789abcdef";
    const uint64_t hash = fnv1a(key);
    std::string name(16, '0');
    for (int i = 0; i < 16; ++i)
        name[static_cast<size_t>(i)] = kDigits[(hash >> (60 - 4 * i)) & 15];
    return largeSaveFolder() + name + kExtension;
}

bool writeLargeSave(const LargeSave& save)
{
    if (save.puzzle.picturePath.size() > kMaxPathBytes)
        return false;
    std::error_code error;
    // The error_code form does not throw, and its result is not looked at here.
    std::filesystem::create_directories(largeSaveFolder(), error);
    const TablePuzzle& puzzle = save.puzzle;
    return writeFileSafely(largeSavePath(puzzle.picturePath, puzzle.pieceCount, puzzle.style, puzzle.rotation != 0),
                           encodeLargeSave(save));
}

std::optional<LargeSave> readLargeSave(const std::string& path, bool& damaged)
{
    damaged = false;
    std::string bytes;
    const SmallRead read = readSmallFile(path, kMaxFileBytes, bytes);
    // A missing file is not damage: the result is empty and `damaged` stays false.
    if (read == SmallRead::Missing)
        return std::nullopt;
    // Any other read result that is not Read, or bytes that fail to parse, leave no save and mark
    // it damaged.
    std::optional<LargeSave> save = read == SmallRead::Read ? parseLargeSave(bytes) : std::nullopt;
    damaged = !save;
    return save;
}

std::vector<LargeSaveEntry> listLargeSaves()
{
    std::vector<std::string> paths;
    std::error_code error;
    // If the folder cannot be opened, `error` is set before the first pass and the list comes back
    // empty.
    for (std::filesystem::directory_iterator it(largeSaveFolder(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string path = it->path().string();
        if (endsWith(path, kExtension) && it->is_regular_file(error))
            paths.push_back(path);
    }
    // The names are hashes, so sorting only gives a stable order between calls.
    std::sort(paths.begin(), paths.end());
    std::vector<LargeSaveEntry> entries;
    for (const std::string& path : paths) {
        LargeSaveEntry entry;
        entry.path = path;
        const std::optional<LargeSave> save = readLargeSave(path, entry.damaged);
        if (save) {
            entry.picturePath = save->puzzle.picturePath;
            entry.pieceCount = save->puzzle.pieceCount;
            entry.style = save->puzzle.style;
            entry.rotation = save->puzzle.rotation != 0;
            entry.groupsLeft = groupsLeft(save->puzzle);
            entry.playedMs = save->playedMs;
        }
        // A file that has vanished since the folder was listed reads as Missing, neither parsed
        // nor damaged, and is left out.
        if (save || entry.damaged)
            entries.push_back(std::move(entry));
    }
    return entries;
}

bool deleteLargeSave(const std::string& path)
{
    // A copy started beside another keeps its hands off that copy's saves, as it writes none.
    if (!dataFolderOurs())
        return false;
    std::error_code error;
    // The error_code form returns false on failure, and also when nothing was at the path, rather
    // than throwing.
    return std::filesystem::remove(path, error);
}
