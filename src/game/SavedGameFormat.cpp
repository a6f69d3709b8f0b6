// The saved game's bytes: a board written out, and a file read back into a checked record of every field.
#include "game/SavedGameFormat.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "game/Board.h"
#include "game/PathText.h"
#include "geometry/CutLayout.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Fault = SavedGameFault;

// Ids are bytes, so a puzzle has at most 256 pieces.
constexpr uint32_t kMaxPieces = 256;
// Groups follow the stylus and stay near the board; a value beyond this comes from a damaged file.
constexpr float kMaxCoordinate = 1.0e6f;
constexpr int32_t kMaxDisplacement = 1000000;
// Neighbour lists grow only by absorbing each other, so the entries of all lists together bound any
// list; this keeps every list within its 16-bit capacity.
constexpr uint32_t kMaxNeighbourEntries = 65535;

// ---- writing -------------------------------------------------------------------------------------

void putU8(Bytes& out, uint8_t value)
{
    out.push_back(value);
}

// Low byte first: 0x1234 is written as 0x34 then 0x12, the order ByteReader::u16 reads back.
void putU16(Bytes& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Two 16-bit halves, low half first, so the four bytes are little-endian: 0x01020304 becomes 04 03
// 02 01.
void putU32(Bytes& out, uint32_t value)
{
    putU16(out, static_cast<uint16_t>(value));
    putU16(out, static_cast<uint16_t>(value >> 16));
}

void putF32(Bytes& out, float value)
{
    // The float's bit pattern is copied rather than converted, so f32 restores the exact value;
    // readPiece later rejects NaN, infinities and out-of-range values with sane.
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putU32(out, bits);
}

// The field order here is the file format: readPiece takes the same fields in the same order, and
// the fancy-only tail appears exactly when the style has kStyleFancy, so both sides must change
// together.
void putPiece(Bytes& out, const Piece& piece, bool fancy)
{
    putU32(out, piece.place.groupId);
    putU8(out, piece.figureMask);
    putU8(out, piece.place.isHead);
    // Each neighbour entry that follows is 9 bytes (a one-byte id and two floats), the size
    // readPiece uses to check the count against the bytes left.
    putU32(out, piece.neighbourCount);
    for (uint32_t k = 0; k < piece.neighbourCount; ++k) {
        putU8(out, piece.neighbourIds[k]);
        putF32(out, piece.neighbourOffsets[k].dx);
        putF32(out, piece.neighbourOffsets[k].dy);
    }
    // Signed displacements go out as their unsigned bit pattern; i32 reads them back as signed, so
    // -1 survives as 0xFFFFFFFF.
    putU32(out, static_cast<uint32_t>(piece.place.displacementX));
    putU32(out, static_cast<uint32_t>(piece.place.displacementY));
    putF32(out, piece.place.centreX);
    putF32(out, piece.place.centreY);
    // Sizes are cut to 16 bits; readPiece reads them as signed and rejects any that come back zero
    // or negative.
    putU16(out, static_cast<uint16_t>(piece.baseWidth));
    putU16(out, static_cast<uint16_t>(piece.baseHeight));
    putF32(out, piece.place.x);
    putF32(out, piece.place.y);
    putU8(out, piece.place.rotation);
    if (fancy) {
        putF32(out, piece.homeX);
        putF32(out, piece.homeY);
        putU8(out, piece.maskIndex);
    }
}

// ---- reading -------------------------------------------------------------------------------------

// Little-endian values from a byte run; reading past its end marks the reader as failed.
struct ByteReader {
    std::span<const uint8_t> bytes;
    std::size_t at = 0;
    bool failed = false;

    // Once failed, every later take fails too and zeroes its destination, so a caller can read
    // several fields and test failed once; at only grows by successful takes, so bytes.size() - at
    // never underflows.
    bool take(void* destination, std::size_t count)
    {
        if (failed || bytes.size() - at < count) {
            failed = true;
            std::memset(destination, 0, count);
            return false;
        }
        std::memcpy(destination, bytes.data() + at, count);
        at += count;
        return true;
    }
    // Callers compare a stored count against this before resizing, so a huge count from a damaged
    // file ends as Short rather than a large allocation.
    uint32_t left() const { return static_cast<uint32_t>(bytes.size() - at); }
    uint8_t u8()
    {
        uint8_t b = 0;
        take(&b, 1);
        return b;
    }
    uint16_t u16()
    {
        uint8_t b[2];
        take(b, 2);
        return static_cast<uint16_t>(b[0] | b[1] << 8);
    }
    uint32_t u32()
    {
        uint8_t b[4];
        take(b, 4);
        return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16
               | static_cast<uint32_t>(b[3]) << 24;
    }
    // The same bits as two's complement: 0xFFFF gives -1.
    int16_t i16() { return static_cast<int16_t>(u16()); }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32()
    {
        const uint32_t bits = u32();
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
};

// isfinite rejects NaN and infinities before the magnitude check.
bool sane(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kMaxCoordinate;
}

bool sane(int32_t value)
{
    return value >= -kMaxDisplacement && value <= kMaxDisplacement;
}

// The rotation bit is ignored; what remains must be exactly one of the four style codes, so a
// combination of two codes fails.
bool validStyle(uint8_t flags)
{
    const uint8_t style = flags & ~kStyleRotated;
    return style == kStyleRectangular || style == kStyleClassic || style == kStyleCurly || style == kStyleFancy;
}

// The stored length counts bytes of UTF-16 including the terminating zero: a path of 3 units is
// stored as 4 units, length 8.
Fault readPath(ByteReader& in, std::string& path)
{
    const int32_t length = in.i32();
    if (in.failed)
        return Fault::Short;
    // At least the terminating zero, in whole UTF-16 units.
    if (length < 2 || length % 2 != 0)
        return Fault::Path;
    // Checked before allocating, so a damaged length cannot ask for more than the file holds.
    if (static_cast<uint32_t>(length) > in.left())
        return Fault::Short;
    std::u16string text(static_cast<std::size_t>(length / 2), u'\0');
    for (char16_t& unit : text)
        unit = in.u16();
    if (text.back() != u'\0')
        return Fault::Path;
    text.pop_back();
    std::optional<std::string> utf8 = pathFromUtf16(text);
    if (!utf8)
        return Fault::Path;
    path = std::move(*utf8);
    return Fault::None;
}

Fault readCutLayout(ByteReader& in, SavedGame& game, uint32_t pieceCount)
{
    game.columns = in.u32();
    game.rows = in.u32();
    game.pointsPerPiece = in.u32();
    if (in.failed)
        return Fault::Short;
    const bool rectangular = (game.styleFlags & ~kStyleRotated) == kStyleRectangular;
    const uint32_t expectedPoints = rectangular ? kRectanglePoints : kCurvePoints;
    // Both sides are at most 256, so the product cannot overflow; a 4 by 3 grid must come with a
    // piece count of 12.
    if (game.columns == 0 || game.rows == 0 || game.columns > kMaxPieces || game.rows > kMaxPieces
        || game.columns * game.rows != pieceCount || game.pointsPerPiece != expectedPoints)
        return Fault::CutLayout;
    // Each point is two 16-bit values, 4 bytes.
    if (pieceCount * expectedPoints > in.left() / 4)
        return Fault::Short;
    game.points.resize(pieceCount * expectedPoints);
    for (OutlinePoint& point : game.points) {
        point.x = in.i16();
        point.y = in.i16();
    }
    return Fault::None;
}

// entriesLeft is one budget shared by all pieces of the file; each piece's neighbour count is
// taken from it.
Fault readPiece(ByteReader& in, SavedPiece& piece, bool fancy, uint32_t pieceCount, uint32_t& entriesLeft)
{
    piece.place.groupId = in.u32();
    piece.figureMask = in.u8();
    piece.place.isHead = in.u8();
    const uint32_t m = in.u32();
    if (in.failed)
        return Fault::Short;
    // groupId is bounded here so that groupsConsistent can index pieces by it; the two flags must
    // be 0 or 1.
    if (m > entriesLeft || piece.place.groupId >= pieceCount || piece.figureMask > 1 || piece.place.isHead > 1)
        return Fault::PieceRecord;
    if (m > in.left() / 9)
        return Fault::Short;
    entriesLeft -= m;
    piece.neighbourIds.resize(m);
    piece.neighbourOffsets.resize(m);
    for (uint32_t k = 0; k < m; ++k) {
        piece.neighbourIds[k] = in.u8();
        piece.neighbourOffsets[k].dx = in.f32();
        piece.neighbourOffsets[k].dy = in.f32();
        if (piece.neighbourIds[k] >= pieceCount || !sane(piece.neighbourOffsets[k].dx)
            || !sane(piece.neighbourOffsets[k].dy))
            return Fault::PieceRecord;
    }
    // A piece with neighbours heads its group, whatever byte was stored.
    if (m != 0)
        piece.place.isHead = 1;
    // The remaining fixed fields are read unchecked; a short read shows once in failed below.
    piece.place.displacementX = in.i32();
    piece.place.displacementY = in.i32();
    piece.place.centreX = in.f32();
    piece.place.centreY = in.f32();
    piece.baseWidth = in.i16();
    piece.baseHeight = in.i16();
    piece.place.x = in.f32();
    piece.place.y = in.f32();
    piece.place.rotation = in.u8();
    if (fancy) {
        piece.homeX = in.f32();
        piece.homeY = in.f32();
        piece.maskIndex = in.u8();
    }
    if (in.failed)
        return Fault::Short;
    // Rotation has only the four values 0 to 3.
    if (!sane(piece.place.displacementX) || !sane(piece.place.displacementY) || !sane(piece.place.centreX)
        || !sane(piece.place.centreY) || !sane(piece.place.x) || !sane(piece.place.y) || !sane(piece.homeX)
        || !sane(piece.homeY) || piece.baseWidth <= 0 || piece.baseHeight <= 0 || piece.place.rotation > 3)
        return Fault::PieceRecord;
    // Truncated toward zero; for boards with a cut layout outlinesConsistent replaces both with
    // the outline's box.
    piece.homeLeft = static_cast<int32_t>(piece.homeX);
    piece.homeTop = static_cast<int32_t>(piece.homeY);
    return Fault::None;
}

// Every head names itself as its group, every other piece a head, and a group shares one rotation.
bool groupsConsistent(const std::vector<SavedPiece>& pieces)
{
    // groupId was checked in readPiece, so head is always a valid piece. Example: piece 0 heads
    // group 0 and piece 1 names group 0 without heading; a piece naming a non-head fails.
    for (uint32_t i = 0; i < pieces.size(); ++i) {
        const SavedPiece& piece = pieces[i];
        const SavedPiece& head = pieces[piece.place.groupId];
        if (piece.place.isHead ? piece.place.groupId != i
                               : !head.place.isHead || head.place.groupId != piece.place.groupId)
            return false;
        // A head compares with itself, so only members are really tested.
        if (piece.place.rotation != head.place.rotation)
            return false;
    }
    return true;
}

// Each index from 0 to size-1 appears once: [2,0,1] passes, [0,0,1] fails on the second 0.
bool drawOrderIsAPermutation(const std::vector<uint32_t>& order)
{
    std::vector<bool> seen(order.size(), false);
    for (uint32_t index : order) {
        if (index >= order.size() || seen[index])
            return false;
        seen[index] = true;
    }
    return true;
}

bool masksFit(const SavedPiece& piece, const Mask& entry)
{
    return entry.coverage && entry.width > 0 && entry.height > 0 && piece.baseWidth >= entry.width
           && piece.baseHeight >= entry.height;
}

// A whole figure is followed by its parts in table order, each with the figure's box. Any other
// piece without a figure mask is a rectangle filler: it is stored like a part, but its mask index
// names a figure.
bool figuresConsistent(std::vector<SavedPiece>& pieces, const FigureTable& figures)
{
    // i steps over a figure and all its parts at once: a figure at 3 with two parts checks pieces
    // 4 and 5 and goes on at 6. Fillers are marked as they are met, so the pieces are changed even
    // when the check fails later.
    for (uint32_t i = 0; i < pieces.size();) {
        SavedPiece& piece = pieces[i];
        if (piece.figureMask == 0) {
            piece.filler = true;
            if (piece.maskIndex >= kFigureCount)
                return false;
            ++i;
            continue;
        }
        const uint8_t f = piece.maskIndex;
        if (f >= kFigureCount || !masksFit(piece, figures.entries[f]))
            return false;
        const uint32_t partCount = figures.partCounts[f];
        // i is below the size, so this never underflows; it keeps the part loop inside the vector.
        if (pieces.size() - i - 1 < partCount)
            return false;
        for (uint32_t n = 0; n < partCount; ++n) {
            const SavedPiece& part = pieces[i + 1 + n];
            const uint8_t q = figures.parts[f][n];
            // Part masks come after the kFigureCount whole-figure entries in the table.
            if (part.figureMask != 0 || part.maskIndex != q || !masksFit(part, figures.entries[kFigureCount + q])
                || part.baseWidth != piece.baseWidth || part.baseHeight != piece.baseHeight
                || part.homeLeft != piece.homeLeft || part.homeTop != piece.homeTop)
                return false;
        }
        i += 1 + partCount;
    }
    return true;
}

// The outline of each grid piece gives the box its mask is built on; the stored sizes must match it.
bool outlinesConsistent(SavedGame& game)
{
    // points was sized to pieceCount times pointsPerPiece in readCutLayout, so each piece's slice
    // lies inside it.
    for (uint32_t i = 0; i < game.pieces.size(); ++i) {
        SavedPiece& saved = game.pieces[i];
        PieceShape box;
        computeOutlineBounds(box, game.pointsPerPiece, &game.points[i * game.pointsPerPiece]);
        if (box.width != saved.baseWidth || box.height != saved.baseHeight)
            return false;
        saved.homeLeft = static_cast<int32_t>(box.x);
        saved.homeTop = static_cast<int32_t>(box.y);
    }
    return true;
}

// Every byte is read and the exact end checked before any cross-piece check, so a file cut short
// reports Short rather than a consistency fault.
Fault readSavedGame(std::span<const uint8_t> bytes, const FigureTable& figures, SavedGame& game)
{
    ByteReader in{bytes};
    const uint32_t pieceCount = in.u32();
    if (in.failed)
        return Fault::Short;
    // A single zero count is how encodeSavedGame writes a finished puzzle.
    if (pieceCount == 0)
        return Fault::Finished;
    if (pieceCount > kMaxPieces)
        return Fault::PieceCount;
    game.styleFlags = in.u8();
    game.pictureWidth = in.u16();
    game.pictureHeight = in.u16();
    if (in.failed)
        return Fault::Short;
    if (!validStyle(game.styleFlags))
        return Fault::Style;
    if (const Fault fault = readPath(in, game.picturePath); fault != Fault::None)
        return fault;

    // A fancy board stores no cut layout; its pieces carry home coordinates and a mask index
    // instead.
    const bool fancy = game.styleFlags & kStyleFancy;
    if (!fancy) {
        if (const Fault fault = readCutLayout(in, game, pieceCount); fault != Fault::None)
            return fault;
    }
    uint32_t entriesLeft = kMaxNeighbourEntries;
    game.pieces.resize(pieceCount);
    for (SavedPiece& piece : game.pieces) {
        if (const Fault fault = readPiece(in, piece, fancy, pieceCount, entriesLeft); fault != Fault::None)
            return fault;
    }
    game.drawOrder.resize(pieceCount);
    for (uint32_t& index : game.drawOrder)
        index = in.u32();
    if (in.failed)
        return Fault::Short;
    // Bytes after the draw order mean the counts do not describe this file.
    if (in.left() != 0)
        return Fault::ExtraBytes;
    if (!drawOrderIsAPermutation(game.drawOrder))
        return Fault::DrawOrder;
    if (!groupsConsistent(game.pieces))
        return Fault::Groups;
    if (fancy && !figuresConsistent(game.pieces, figures))
        return Fault::Figures;
    if (!fancy && !outlinesConsistent(game))
        return Fault::Outlines;
    return Fault::None;
}

}  // namespace

std::vector<uint8_t> encodeSavedGame(const Board& board)
{
    Bytes out;
    // Four zero bytes, which readSavedGame reports as Finished.
    if (board.complete) {
        putU32(out, 0);
        return out;
    }
    const bool fancy = board.styleFlags & kStyleFancy;
    std::u16string path = pathToUtf16(board.picturePath);
    path += u'\0';
    putU32(out, board.pieceCount);
    putU8(out, board.styleFlags);
    putU16(out, board.picture.width);
    putU16(out, board.picture.height);
    // The length is in bytes and includes the terminator just appended, matching what readPath
    // expects.
    putU32(out, static_cast<uint32_t>(path.size() * 2));
    for (char16_t unit : path)
        putU16(out, unit);
    if (!fancy) {
        const CutLayout& layout = board.cutLayout;
        putU32(out, layout.columns);
        putU32(out, layout.rows);
        putU32(out, layout.pointsPerPiece);
        // The reader expects exactly columns times rows equal to the piece count, and
        // pointsPerPiece fixed by the style.
        for (uint32_t i = 0; i < layout.columns * layout.rows * layout.pointsPerPiece; ++i) {
            // Coordinates are kept as 16-bit; i16 restores negative values.
            putU16(out, static_cast<uint16_t>(layout.points[i].x));
            putU16(out, static_cast<uint16_t>(layout.points[i].y));
        }
    }
    for (uint32_t i = 0; i < board.pieceCount; ++i)
        putPiece(out, board.pieces[i], fancy);
    for (uint32_t place = 0; place < board.pieceCount; ++place)
        putU32(out, board.drawOrder[place]->index);
    return out;
}

// game is set only when every check passed; fault names the first check that failed.
SavedGameParse parseSavedGame(std::span<const uint8_t> bytes, const FigureTable& figures)
{
    SavedGameParse result;
    SavedGame game;
    result.fault = readSavedGame(bytes, figures, game);
    if (result.fault == Fault::None)
        result.game = std::move(game);
    return result;
}
