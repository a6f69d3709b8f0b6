// The saved game: an unfinished puzzle written to "puzzle_game" on quitting and offered again at the next start.
#include "game/SavedGame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "game/Board.h"
#include "game/PathText.h"
#include "geometry/CutLayout.h"
#include "geometry/Outline.h"
#include "geometry/PieceCut.h"
#include "gfx/FileStream.h"
#include "gfx/Picture.h"
#include "platform/Platform.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Ids are bytes, so a puzzle has at most 256 pieces.
constexpr uint32_t kMaxPieces = 256;
// Far beyond any saved puzzle; a larger file is not read at all.
constexpr uint32_t kMaxFileBytes = 16u << 20;
// Groups follow the stylus and stay near the board; a value beyond this comes from a damaged file.
constexpr float kMaxCoordinate = 1.0e6f;
constexpr int32_t kMaxDisplacement = 1000000;
// Neighbour lists grow only by absorbing each other, so the entries of all lists together bound any
// list; this keeps every list within its 16-bit capacity.
constexpr uint32_t kMaxNeighbourEntries = 65535;

const char* const kResumeQuestion = "Would you like to load the current incomplete puzzle?";
const char* const kPictureMissing = "Image file for the saved puzzle was not found, starting a new game";
const char* const kSaveFailed = "The puzzle could not be saved, so it cannot be resumed next time. "
                                "A puzzle saved earlier is kept.";

// ---- writing -------------------------------------------------------------------------------------

void putU8(Bytes& out, uint8_t value)
{
    out.push_back(value);
}

void putU16(Bytes& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void putU32(Bytes& out, uint32_t value)
{
    putU16(out, static_cast<uint16_t>(value));
    putU16(out, static_cast<uint16_t>(value >> 16));
}

void putF32(Bytes& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putU32(out, bits);
}

void putPiece(Bytes& out, const Piece& piece, bool fancy)
{
    putU32(out, piece.groupId);
    putU8(out, piece.figureMask);
    putU8(out, piece.isHead);
    putU32(out, piece.neighbourCount);
    for (uint32_t k = 0; k < piece.neighbourCount; ++k) {
        putU8(out, piece.neighbourIds[k]);
        putF32(out, piece.neighbourOffsets[k].dx);
        putF32(out, piece.neighbourOffsets[k].dy);
    }
    putU32(out, static_cast<uint32_t>(piece.displacementX));
    putU32(out, static_cast<uint32_t>(piece.displacementY));
    putF32(out, piece.centreX);
    putF32(out, piece.centreY);
    putU16(out, static_cast<uint16_t>(piece.baseWidth));
    putU16(out, static_cast<uint16_t>(piece.baseHeight));
    putF32(out, piece.x);
    putF32(out, piece.y);
    putU8(out, piece.rotation);
    if (fancy) {
        putF32(out, piece.homeX);
        putF32(out, piece.homeY);
        putU8(out, piece.maskIndex);
    }
}

Bytes encodeBoard(const Board& board)
{
    Bytes out;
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
    putU32(out, static_cast<uint32_t>(path.size() * 2));
    for (char16_t unit : path)
        putU16(out, unit);
    if (!fancy) {
        const CutLayout& layout = board.cutLayout;
        putU32(out, layout.columns);
        putU32(out, layout.rows);
        putU32(out, layout.pointsPerPiece);
        for (uint32_t i = 0; i < layout.columns * layout.rows * layout.pointsPerPiece; ++i) {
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

// ---- reading -------------------------------------------------------------------------------------

// Little-endian values from a byte run; reading past its end marks the reader as failed.
struct ByteReader {
    const Bytes& bytes;
    std::size_t at = 0;
    bool failed = false;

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

// One piece record as stored, with what checking it found out.
struct SavedPiece {
    uint32_t groupId = 0;
    uint8_t figureMask = 0;
    uint8_t isHead = 0;
    std::vector<uint8_t> neighbourIds;
    std::vector<NeighbourOffset> neighbourOffsets;
    int32_t displacementX = 0;
    int32_t displacementY = 0;
    float centreX = 0.0f;
    float centreY = 0.0f;
    int16_t baseWidth = 0;
    int16_t baseHeight = 0;
    float x = 0.0f;
    float y = 0.0f;
    uint8_t rotation = 0;
    float homeX = 0.0f;
    float homeY = 0.0f;
    uint8_t maskIndex = 0;
    bool filler = false;  // fancy: a rectangle filler, whose mask is solid
    int32_t homeLeft = 0; // the box cut from the picture
    int32_t homeTop = 0;
};

struct SavedGame {
    uint8_t styleFlags = 0;
    std::string picturePath;
    uint32_t columns = 0;
    uint32_t rows = 0;
    uint32_t pointsPerPiece = 0;
    std::vector<OutlinePoint> points;
    std::vector<SavedPiece> pieces;
    std::vector<uint32_t> drawOrder;
};

bool sane(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kMaxCoordinate;
}

bool sane(int32_t value)
{
    return value >= -kMaxDisplacement && value <= kMaxDisplacement;
}

bool validStyle(uint8_t flags)
{
    const uint8_t style = flags & ~kStyleRotated;
    return style == kStyleRectangular || style == kStyleClassic || style == kStyleCurly || style == kStyleFancy;
}

std::optional<std::string> readPath(ByteReader& in)
{
    const int32_t length = in.i32();
    // At least the terminating zero, whole UTF-16 units, and no more than the file holds.
    if (in.failed || length < 2 || length % 2 != 0 || static_cast<uint32_t>(length) > in.left())
        return std::nullopt;
    std::u16string text(static_cast<std::size_t>(length / 2), u'\0');
    for (char16_t& unit : text)
        unit = in.u16();
    if (text.back() != u'\0')
        return std::nullopt;
    text.pop_back();
    return pathFromUtf16(text);
}

bool readPiece(ByteReader& in, SavedPiece& piece, bool fancy, uint32_t pieceCount, uint32_t& entriesLeft)
{
    piece.groupId = in.u32();
    piece.figureMask = in.u8();
    piece.isHead = in.u8();
    const uint32_t m = in.u32();
    if (in.failed || m > entriesLeft || m > in.left() / 9 || piece.groupId >= pieceCount || piece.figureMask > 1
        || piece.isHead > 1)
        return false;
    entriesLeft -= m;
    piece.neighbourIds.resize(m);
    piece.neighbourOffsets.resize(m);
    for (uint32_t k = 0; k < m; ++k) {
        piece.neighbourIds[k] = in.u8();
        piece.neighbourOffsets[k].dx = in.f32();
        piece.neighbourOffsets[k].dy = in.f32();
        if (piece.neighbourIds[k] >= pieceCount || !sane(piece.neighbourOffsets[k].dx)
            || !sane(piece.neighbourOffsets[k].dy))
            return false;
    }
    // A piece with neighbours heads its group, whatever byte was stored.
    if (m != 0)
        piece.isHead = 1;
    piece.displacementX = in.i32();
    piece.displacementY = in.i32();
    piece.centreX = in.f32();
    piece.centreY = in.f32();
    piece.baseWidth = in.i16();
    piece.baseHeight = in.i16();
    piece.x = in.f32();
    piece.y = in.f32();
    piece.rotation = in.u8();
    if (fancy) {
        piece.homeX = in.f32();
        piece.homeY = in.f32();
        piece.maskIndex = in.u8();
    }
    if (in.failed || !sane(piece.displacementX) || !sane(piece.displacementY) || !sane(piece.centreX)
        || !sane(piece.centreY) || !sane(piece.x) || !sane(piece.y) || !sane(piece.homeX) || !sane(piece.homeY)
        || piece.baseWidth <= 0 || piece.baseHeight <= 0 || piece.rotation > 3)
        return false;
    piece.homeLeft = static_cast<int32_t>(piece.homeX);
    piece.homeTop = static_cast<int32_t>(piece.homeY);
    return true;
}

// Every head names itself as its group, every other piece a head, and a group shares one rotation.
bool groupsConsistent(const std::vector<SavedPiece>& pieces)
{
    for (uint32_t i = 0; i < pieces.size(); ++i) {
        const SavedPiece& piece = pieces[i];
        const SavedPiece& head = pieces[piece.groupId];
        if (piece.isHead ? piece.groupId != i : !head.isHead || head.groupId != piece.groupId)
            return false;
        if (piece.rotation != head.rotation)
            return false;
    }
    return true;
}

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
        if (pieces.size() - i - 1 < partCount)
            return false;
        for (uint32_t n = 0; n < partCount; ++n) {
            const SavedPiece& part = pieces[i + 1 + n];
            const uint8_t q = figures.parts[f][n];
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
    for (uint32_t i = 0; i < game.pieces.size(); ++i) {
        SavedPiece& saved = game.pieces[i];
        Piece box;
        computeOutlineBounds(box, game.pointsPerPiece, &game.points[i * game.pointsPerPiece]);
        if (box.baseWidth != saved.baseWidth || box.baseHeight != saved.baseHeight)
            return false;
        saved.homeLeft = static_cast<int32_t>(box.x);
        saved.homeTop = static_cast<int32_t>(box.y);
    }
    return true;
}

// The whole file, checked; absent when it holds no puzzle that can be put back.
std::optional<SavedGame> parseSavedGame(const Bytes& bytes, const FigureTable& figures)
{
    ByteReader in{bytes};
    const uint32_t pieceCount = in.u32();
    if (in.failed || pieceCount == 0 || pieceCount > kMaxPieces)
        return std::nullopt;
    SavedGame game;
    game.styleFlags = in.u8();
    in.u16();  // the picture's size: taken from the picture itself when it is loaded again
    in.u16();
    std::optional<std::string> path = readPath(in);
    if (in.failed || !validStyle(game.styleFlags) || !path)
        return std::nullopt;
    game.picturePath = *path;

    const bool fancy = game.styleFlags & kStyleFancy;
    if (!fancy) {
        game.columns = in.u32();
        game.rows = in.u32();
        game.pointsPerPiece = in.u32();
        const bool rectangular = (game.styleFlags & ~kStyleRotated) == kStyleRectangular;
        const uint32_t expectedPoints = rectangular ? kRectanglePoints : kCurvePoints;
        if (in.failed || game.columns == 0 || game.rows == 0 || game.columns > kMaxPieces
            || game.rows > kMaxPieces || game.columns * game.rows != pieceCount
            || game.pointsPerPiece != expectedPoints || pieceCount * expectedPoints > in.left() / 4)
            return std::nullopt;
        game.points.resize(pieceCount * expectedPoints);
        for (OutlinePoint& point : game.points) {
            point.x = in.i16();
            point.y = in.i16();
        }
    }

    uint32_t entriesLeft = kMaxNeighbourEntries;
    game.pieces.resize(pieceCount);
    for (SavedPiece& piece : game.pieces) {
        if (!readPiece(in, piece, fancy, pieceCount, entriesLeft))
            return std::nullopt;
    }
    game.drawOrder.resize(pieceCount);
    for (uint32_t& index : game.drawOrder)
        index = in.u32();
    if (in.failed || in.left() != 0 || !drawOrderIsAPermutation(game.drawOrder) || !groupsConsistent(game.pieces))
        return std::nullopt;
    if (fancy ? !figuresConsistent(game.pieces, figures) : !outlinesConsistent(game))
        return std::nullopt;
    return game;
}

// Every piece is cut from inside the picture; a smaller picture now at the path does not serve.
bool pictureCoversPieces(const SavedGame& game, const Picture& picture)
{
    return std::all_of(game.pieces.begin(), game.pieces.end(), [&](const SavedPiece& piece) {
        return piece.homeLeft >= 0 && piece.homeTop >= 0 && piece.homeLeft + piece.baseWidth <= picture.width
            && piece.homeTop + piece.baseHeight <= picture.height;
    });
}

void putBackNeighbours(Piece& piece, const SavedPiece& saved)
{
    const uint32_t m = static_cast<uint32_t>(saved.neighbourIds.size());
    piece.neighbourCount = m;
    piece.neighbourCapacity = static_cast<uint16_t>(m);
    if (m != 0) {
        piece.neighbourIds = std::make_unique<uint8_t[]>(m);
        piece.neighbourOffsets = std::make_unique<NeighbourOffset[]>(m);
        std::copy_n(saved.neighbourIds.data(), m, piece.neighbourIds.get());
        std::copy_n(saved.neighbourOffsets.data(), m, piece.neighbourOffsets.get());
    }
}

// Every stored field but the fancy style's home position and mask index.
void putBackRecord(Piece& piece, const SavedPiece& saved)
{
    piece.groupId = saved.groupId;
    piece.figureMask = saved.figureMask;
    piece.isHead = saved.isHead;
    putBackNeighbours(piece, saved);
    piece.displacementX = saved.displacementX;
    piece.displacementY = saved.displacementY;
    piece.centreX = saved.centreX;
    piece.centreY = saved.centreY;
    piece.baseWidth = saved.baseWidth;
    piece.baseHeight = saved.baseHeight;
    piece.x = saved.x;
    piece.y = saved.y;
    piece.rotation = saved.rotation;
}

void turnAsSaved(Piece& piece)
{
    if (piece.rotation == 0)
        return;
    piece.width = static_cast<uint16_t>(piece.baseWidth);
    piece.height = static_cast<uint16_t>(piece.baseHeight);
    for (uint8_t turn = 0; turn < piece.rotation; ++turn)
        turnPieceBlocks(piece);
}

// The mask from the figure table: a whole figure's or a part's coverage, widened and heightened to the
// stored size as the layout stretched it; a filler's solid rectangle.
void rebuildFigureMask(Piece& piece, const SavedPiece& saved, const FigureTable& figures)
{
    if (saved.filler) {
        piece.width = static_cast<uint16_t>(saved.baseWidth);
        piece.height = static_cast<uint16_t>(saved.baseHeight);
        fillMaskSolid(piece);
        return;
    }
    const Mask& entry = figures.entries[saved.figureMask ? saved.maskIndex : kFigureCount + saved.maskIndex];
    piece.width = entry.width;
    piece.height = entry.height;
    const uint32_t size = static_cast<uint32_t>(entry.width) * entry.height;
    piece.mask = std::make_unique<uint8_t[]>(size);
    std::copy_n(entry.coverage.get(), size, piece.mask.get());
    if (saved.baseWidth > piece.width)
        padMaskWidth(piece, static_cast<uint16_t>(saved.baseWidth));
    if (saved.baseHeight > piece.height)
        padMaskHeight(piece, static_cast<uint16_t>(saved.baseHeight));
    piece.centreX = saved.centreX;
    piece.centreY = saved.centreY;
}

void rebuildFancyPieces(Board& board, const SavedGame& game, const FigureTable& figures)
{
    const Picture& picture = board.picture;
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        Piece& piece = board.pieces[i];
        const SavedPiece& saved = game.pieces[i];
        putBackRecord(piece, saved);
        // Cut at home; the saved place waits in the home fields.
        piece.homeX = saved.x;
        piece.homeY = saved.y;
        piece.x = saved.homeX;
        piece.y = saved.homeY;
        piece.maskIndex = saved.maskIndex;
        rebuildFigureMask(piece, saved, figures);
        cutPiecePixels(piece, picture.pixels.get(), picture.width * 2u);
        turnAsSaved(piece);
        swapHomePosition(piece);
        piece.index = i;
    }
}

void rebuildGridPieces(Board& board, const SavedGame& game)
{
    CutLayout& layout = board.cutLayout;
    const Picture& picture = board.picture;
    allocateCutPoints(layout, game.columns, game.rows, game.pointsPerPiece);
    std::copy(game.points.begin(), game.points.end(), layout.points.get());
    layout.pictureWidth = picture.width;
    layout.pictureHeight = picture.height;
    for (uint32_t i = 0; i < board.pieceCount; ++i)
        buildPieceMask(board.pieces[i], layout.pointsPerPiece, pieceOutline(layout, i));
    const uint8_t style = board.styleFlags & ~kStyleRotated;
    if (style == kStyleClassic || style == kStyleCurly)
        resolveMaskOverlaps(board.pieces.get(), board.pieceCount, picture.width, picture.height);
    for (uint32_t i = 0; i < board.pieceCount; ++i) {
        Piece& piece = board.pieces[i];
        cutPiecePixels(piece, picture.pixels.get(), picture.width * 2u);
        putBackRecord(piece, game.pieces[i]);
        turnAsSaved(piece);
        piece.index = i;
    }
}

// A group's chain is its head, then its members by index.
void linkGroups(Board& board)
{
    for (uint32_t j = 0; j < board.pieceCount; ++j) {
        Piece& head = board.pieces[j];
        if (!head.isHead)
            continue;
        for (uint32_t k = 0; k < board.pieceCount; ++k) {
            if (k != j && board.pieces[k].groupId == head.groupId)
                appendToGroup(head, &board.pieces[k]);
        }
    }
}

bool readSavedFile(Bytes& bytes)
{
    FileStream in;
    if (!openRead(in, savedGamePath(), true) || in.bytesLeft > kMaxFileBytes)
        return false;
    bytes.resize(in.bytesLeft);
    return read(in, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

}  // namespace

std::string savedGamePath()
{
    return platform().userDataFolder() + "puzzle_game";
}

bool saveGame(const Board& board)
{
    // A board cleared after an exit has nothing more to save; the file written then stays.
    if (!board.active || !board.pieces)
        return true;
    const Bytes bytes = encodeBoard(board);
    const std::string target = savedGamePath();
    const std::string temporary = target + ".new";
    FileStream out;
    bool saved = openWrite(out, temporary, true) && write(out, bytes.data(), static_cast<uint32_t>(bytes.size()));
    saved = close(out) && saved;
    saved = saved && platform().replaceFile(temporary, target);
    if (!saved) {
        std::remove(temporary.c_str());
        platform().messageBox(kSaveFailed, "Error");
    }
    return saved;
}

bool loadGame(Board& board, const FigureTable& figures)
{
    Bytes bytes;
    if (!readSavedFile(bytes))
        return false;
    const std::optional<SavedGame> game = parseSavedGame(bytes, figures);
    if (!game)
        return false;
    clearBoard(board);
    board.active = 0;
    board.pieceCount = static_cast<uint32_t>(game->pieces.size());
    if (!platform().askYesNo(kResumeQuestion, "Info"))
        return false;

    board.styleFlags = game->styleFlags;
    board.picturePath = game->picturePath;
    board.picture = Picture{};
    if (!loadPicture(board.picture, board.picturePath, true) || !pictureCoversPieces(*game, board.picture)) {
        board.picture = Picture{};
        platform().messageBox(kPictureMissing, "Error");
        return false;
    }

    allocatePieces(board);
    if (board.styleFlags & kStyleFancy)
        rebuildFancyPieces(board, *game, figures);
    else
        rebuildGridPieces(board, *game);
    board.picture.pixels.reset();
    linkGroups(board);
    for (uint32_t place = 0; place < board.pieceCount; ++place)
        board.drawOrder[place] = &board.pieces[game->drawOrder[place]];
    board.active = 1;
    return true;
}
