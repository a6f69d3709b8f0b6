// Puzzle pieces: a block of the picture with its mask, and the groups that joined pieces form.
#include "game/Piece.h"

#include <algorithm>
#include <cstring>

#include "gfx/Blit.h"
#include "gfx/Display.h"
#include "sound/SoundEffect.h"

void initPiece(Piece& piece)
{
    // Assigning a default Piece releases every owned buffer and resets all fields.
    piece = Piece{};
}

void destroyPiece(Piece& piece)
{
    // The neighbour list is freed on this piece only, the picture buffers on it and every member
    // after it; the next links are left in place.
    freeNeighbourList(piece);
    for (Piece* member = &piece; member; member = member->next) {
        member->pixels.reset();
        member->opaquePixels.reset();
        member->mask.reset();
    }
}

// Every member's place moves, but displacement and centre change only on the piece passed, so it
// should be the group's head.
void moveGroupBy(Piece& head, int32_t dx, int32_t dy)
{
    const float fx = static_cast<float>(dx);
    const float fy = static_cast<float>(dy);
    for (Piece* member = &head; member; member = member->next) {
        member->place.x += fx;
        member->place.y += fy;
    }
    head.place.displacementX += dx;
    head.place.displacementY += dy;
    head.place.centreX += fx;
    head.place.centreY += fy;
}

void moveGroupByFloat(Piece& head, float dx, float dy)
{
    for (Piece* member = &head; member; member = member->next) {
        member->place.x += dx;
        member->place.y += dy;
    }
    head.place.centreX += dx;
    head.place.centreY += dy;
    // The displacement takes the move truncated towards zero, so two moves of 0.6 shift the places
    // by 1.2 but add nothing to it.
    head.place.displacementX += static_cast<int32_t>(dx);
    head.place.displacementY += static_cast<int32_t>(dy);
}

// The whole chain starting at other is hung after the last member of piece's chain; a null other
// changes nothing.
void appendToGroup(Piece& piece, Piece* other)
{
    if (!other)
        return;
    Piece* last = &piece;
    while (last->next)
        last = last->next;
    last->next = other;
}

void turnPieceBlocks(Piece& piece)
{
    const uint32_t w = piece.width;
    const uint32_t h = piece.height;
    auto pixels = std::make_unique<Rgb565[]>(w * h);
    auto mask = std::make_unique<uint8_t[]>(w * h);
    // The old top row becomes the new left column, read bottom to top.
    for (uint32_t i = 0; i < h; ++i) {
        for (uint32_t j = 0; j < w; ++j) {
            // A counter-clockwise quarter turn: with w = 3, h = 2, old row 0 column 2 goes to
            // index 0, the new top-left, and the piece becomes 2 wide, 3 tall.
            const uint32_t to = (w - 1 - j) * h + i;
            if (piece.pixels)
                pixels[to] = piece.pixels[i * w + j];
            if (piece.mask)
                mask[to] = piece.mask[i * w + j];
        }
    }
    // Only buffers that existed are replaced, so a piece without pixels or mask keeps none.
    if (piece.pixels)
        piece.pixels = std::move(pixels);
    if (piece.mask)
        piece.mask = std::move(mask);
    piece.width = static_cast<uint16_t>(h);
    piece.height = static_cast<uint16_t>(w);
    // The opaque copy is rebuilt from the turned pixels only when the piece already had one.
    if (piece.opaquePixels)
        prepareOpaquePixels(piece);
}

void prepareOpaquePixels(Piece& piece)
{
    const size_t size = static_cast<size_t>(piece.width) * piece.height;
    // The buffer is left unset here and filled from pixels by the three-argument
    // prepareOpaquePixels.
    piece.opaquePixels = std::make_unique_for_overwrite<Rgb565[]>(size);
    prepareOpaquePixels(piece.pixels.get(), piece.opaquePixels.get(), size);
}

void turnGroup(Piece& head)
{
    // rotation counts the quarter turns made, 0 to 3.
    head.place.rotation = static_cast<uint8_t>((head.place.rotation + 1) % 4);
    for (uint32_t k = 0; k < head.neighbourCount; ++k) {
        NeighbourOffset& offset = head.neighbourOffsets[k];
        // The offsets turn with the group: (5, 0) becomes (0, -5).
        offset = {offset.dy, -offset.dx};
    }

    const float cx = head.place.centreX;
    const float cy = head.place.centreY;
    // The box is taken before any member turns, because turning the head swaps its width and
    // height.
    const float left = head.place.centreX - static_cast<float>(head.width) * 0.5f;
    const float top = head.place.centreY - static_cast<float>(head.height) * 0.5f;
    const float width = static_cast<float>(head.width);
    for (Piece* member = &head; member; member = member->next) {
        const float oldX = member->place.x;
        const float oldY = member->place.y;
        turnPieceBlocks(*member);
        // A point at (left + u, top + v) turns to (left + v, top + width - u); the member's new
        // height is subtracted because its old left edge is now its bottom edge.
        member->place.x = left + (oldY - top);
        member->place.y = top + width - (oldX - left) - static_cast<float>(member->height);
        // The head's centre is taken from its new box as soon as it has turned, for the shift back
        // below.
        if (member == &head) {
            head.place.centreX = head.place.x + static_cast<float>(head.width) * 0.5f;
            head.place.centreY = head.place.y + static_cast<float>(head.height) * 0.5f;
        }
    }
    // The group is shifted so the head's centre is back where it was, which makes the turn one
    // about that centre.
    moveGroupByFloat(head, cx - head.place.centreX, cy - head.place.centreY);

    // kept: the centre is tested against 480 and 640 but brought back to 475 and 635.
    if (head.place.centreX >= 5.0f && head.place.centreX <= 480.0f && head.place.centreY >= 5.0f
        && head.place.centreY <= 640.0f)
        return;
    float dx = 0.0f;
    float dy = 0.0f;
    // A centre at x = 490 moves by -15 to 475; one at x = 2 moves by 3 to 5.
    if (head.place.centreX < 5.0f)
        dx = 5.0f - head.place.centreX;
    else if (head.place.centreX > 480.0f)
        dx = 475.0f - head.place.centreX;
    if (head.place.centreY < 5.0f)
        dy = 5.0f - head.place.centreY;
    else if (head.place.centreY > 640.0f)
        dy = 635.0f - head.place.centreY;
    moveGroupByFloat(head, dx, dy);
}

namespace {

// The offset that neighbour n keeps towards the joined group, from the group's offset e towards n,
// brought from a's orientation into n's.
NeighbourOffset offsetSeenFromNeighbour(NeighbourOffset e, uint8_t rotationA, uint8_t rotationN)
{
    // The uint8_t values are promoted to int, so a negative difference still masks into 0..3: a at
    // 0 and n at 1 give 3.
    switch ((rotationA - rotationN) & 3) {
    case 0:
        return {-e.dx, -e.dy};
    case 1:
        return {e.dy, -e.dx};
    case 2:
        return {e.dx, e.dy};
    default:
        return {-e.dy, e.dx};
    }
}

// The first entry naming the group, or -1.
int32_t findNeighbour(const Piece& piece, uint32_t id)
{
    for (uint32_t k = 0; k < piece.neighbourCount; ++k) {
        if (piece.neighbourIds[k] == id)
            return static_cast<int32_t>(k);
    }
    return -1;
}

// No room is checked here; callers grow the list first.
void appendNeighbour(Piece& piece, uint32_t id, NeighbourOffset offset)
{
    piece.neighbourIds[piece.neighbourCount] = static_cast<uint8_t>(id);
    piece.neighbourOffsets[piece.neighbourCount] = offset;
    ++piece.neighbourCount;
}

}  // namespace

// Joins b's group onto a's; a must be its group's head. A b that is no longer a head returns 0
// with nothing changed, so a group is never joined twice.
int joinGroups(Piece& a, Piece& b, Piece* pieces, uint32_t count)
{
    if (!b.place.isHead)
        return 0;
    playSound(soundEffects[SoundGlue]);
    const uint32_t idA = a.place.groupId;
    const uint32_t idB = b.place.groupId;
    b.place.isHead = 0;
    appendToGroup(a, &b);
    // Room for both lists together, even though the entries naming each other are dropped.
    if (a.neighbourCapacity < a.neighbourCount + b.neighbourCount)
        growNeighbourList(a, static_cast<uint16_t>(a.neighbourCount + b.neighbourCount));

    // kept: the entry that moves into a freed place is not looked at again.
    NeighbourOffset shift;
    for (uint32_t k = 0; k < a.neighbourCount; ++k) {
        uint8_t* ids = a.neighbourIds.get();
        NeighbourOffset* offsets = a.neighbourOffsets.get();
        if (ids[k] != idB)
            continue;
        // shift is the offset from a's group to b's, used below to measure b's neighbours from a.
        shift = offsets[k];
        std::copy(ids + k + 1, ids + a.neighbourCount, ids + k);
        std::copy(offsets + k + 1, offsets + a.neighbourCount, offsets + k);
        --a.neighbourCount;
    }

    for (uint32_t j = 0; j < b.neighbourCount; ++j) {
        const uint32_t id = b.neighbourIds[j];
        if (id == idA)
            continue;
        // The offset from a to a neighbour of b is a to b plus b to it: shift (10, 0) and (0, 8)
        // give (10, 8).
        const NeighbourOffset e{b.neighbourOffsets[j].dx + shift.dx, b.neighbourOffsets[j].dy + shift.dy};
        // A piece already next to a gets its offset replaced by the one through b instead of a
        // second entry.
        const int32_t known = findNeighbour(a, id);
        if (known >= 0)
            a.neighbourOffsets[known] = e;
        else
            appendNeighbour(a, id, e);
        Piece& n = pieces[id];
        // Neighbours that named b get the offset towards the joined group, turned into their own
        // orientation.
        for (uint32_t k = 0; k < n.neighbourCount; ++k) {
            if (n.neighbourIds[k] == idB)
                n.neighbourOffsets[k] = offsetSeenFromNeighbour(e, a.place.rotation, n.place.rotation);
        }
    }

    // Ids are renamed in a second pass because the pass above still finds the entries by idB.
    for (uint32_t j = 0; j < b.neighbourCount; ++j) {
        Piece& n = pieces[b.neighbourIds[j]];
        for (uint32_t k = 0; k < n.neighbourCount; ++k) {
            if (n.neighbourIds[k] == idB)
                n.neighbourIds[k] = static_cast<uint8_t>(idA);
        }
    }
    // Every piece of b's group now carries a's group id, found by scanning all count pieces.
    for (uint32_t i = 0; i < count; ++i) {
        if (pieces[i].place.groupId == idB)
            pieces[i].place.groupId = idA;
    }
    b.place.isHead = 0;
    // b's list is freed because a now holds the neighbours of the whole group.
    freeNeighbourList(b);
    a.place.isHead = 1;
    return 1;
}

void addNeighbourPair(Piece& a, Piece& b)
{
    // Adds each group to the other's list once, with a zero offset, growing the list by one entry
    // when it is full.
    auto addOnce = [](Piece& piece, uint32_t id) {
        if (findNeighbour(piece, id) >= 0)
            return;
        if (piece.neighbourCapacity < piece.neighbourCount + 1)
            growNeighbourList(piece, static_cast<uint16_t>(piece.neighbourCount + 1));
        appendNeighbour(piece, id, NeighbourOffset{});
    };
    addOnce(a, b.place.groupId);
    addOnce(b, a.place.groupId);
}

// Replaces any list with an empty one of ten entries.
void initNeighbourList(Piece& piece, uint32_t groupId)
{
    piece.place.groupId = groupId;
    piece.neighbourCount = 0;
    piece.neighbourCapacity = 10;
    piece.neighbourIds = std::make_unique<uint8_t[]>(10);
    piece.neighbourOffsets = std::make_unique<NeighbourOffset[]>(10);
}

void growNeighbourList(Piece& piece, uint16_t capacity)
{
    auto ids = std::make_unique<uint8_t[]>(capacity);
    auto offsets = std::make_unique<NeighbourOffset[]>(capacity);
    // The first entries up to the new capacity are kept.
    const uint32_t kept = std::min<uint32_t>(piece.neighbourCount, capacity);
    if (kept) {
        std::copy_n(piece.neighbourIds.get(), kept, ids.get());
        std::copy_n(piece.neighbourOffsets.get(), kept, offsets.get());
    }
    piece.neighbourIds = std::move(ids);
    piece.neighbourOffsets = std::move(offsets);
    piece.neighbourCapacity = capacity;
}

void freeNeighbourList(Piece& piece)
{
    piece.neighbourIds.reset();
    piece.neighbourOffsets.reset();
    // With count and capacity at 0, appendNeighbour needs the list grown first, as
    // addNeighbourPair does.
    piece.neighbourCount = 0;
    piece.neighbourCapacity = 0;
}

namespace {

void takeSizeAsBase(Piece& piece)
{
    // The current size becomes the base size, and the centre is set from the place and that size.
    piece.baseWidth = static_cast<int16_t>(piece.width);
    piece.baseHeight = static_cast<int16_t>(piece.height);
    piece.place.centreX = piece.place.x + static_cast<float>(piece.width) * 0.5f;
    piece.place.centreY = piece.place.y + static_cast<float>(piece.height) * 0.5f;
}

}  // namespace

void padMaskWidth(Piece& piece, uint16_t width)
{
    if (width == piece.width)
        return;
    const uint32_t oldWidth = piece.width;
    auto mask = std::make_unique<uint8_t[]>(static_cast<uint32_t>(width) * piece.height);
    for (uint32_t row = 0; row < piece.height; ++row) {
        const uint8_t* from = &piece.mask[row * oldWidth];
        uint8_t* to = &mask[row * width];
        std::copy_n(from, oldWidth, to);
        // A row whose last pixel is inside is extended as inside (255); the others stay outside,
        // since the new buffer starts at 0. Widening a row ending in 255 from 4 to 6 sets columns
        // 4 and 5 to 255.
        if (oldWidth && from[oldWidth - 1])
            std::fill(to + oldWidth, to + width, uint8_t{255});
    }
    piece.mask = std::move(mask);
    piece.width = width;
    takeSizeAsBase(piece);
}

void padMaskHeight(Piece& piece, uint16_t height)
{
    if (height == piece.height)
        return;
    const uint32_t width = piece.width;
    const uint32_t oldHeight = piece.height;
    auto mask = std::make_unique<uint8_t[]>(width * height);
    if (oldHeight) {
        std::copy_n(piece.mask.get(), width * oldHeight, mask.get());
        // Each added row repeats the last row, as 255 where it is inside and 0 elsewhere.
        const uint8_t* lastRow = &piece.mask[(oldHeight - 1) * width];
        for (uint32_t row = oldHeight; row < height; ++row) {
            for (uint32_t column = 0; column < width; ++column)
                mask[row * width + column] = lastRow[column] ? 255 : 0;
        }
    }
    piece.mask = std::move(mask);
    piece.height = height;
    takeSizeAsBase(piece);
}

void fillMaskSolid(Piece& piece)
{
    const uint32_t size = static_cast<uint32_t>(piece.width) * piece.height;
    piece.mask = std::make_unique<uint8_t[]>(size);
    // Every mask byte is 255, so the whole box is inside; any earlier mask is dropped.
    std::fill_n(piece.mask.get(), size, uint8_t{255});
}

void swapHomePosition(Piece& piece)
{
    // Place and home trade values, so a second call restores the first.
    std::swap(piece.place.x, piece.homeX);
    std::swap(piece.place.y, piece.homeY);
}

void drawGroup(const Piece& head, Display& display)
{
    for (const Piece* member = &head; member; member = member->next) {
        const Rect area{static_cast<int>(member->place.x), static_cast<int>(member->place.y), member->width,
                        member->height};
        const SourcePixels source{member->pixels.get(), member->width};
        // The opaque copy's path is taken when the piece has one; places are truncated to whole
        // pixels.
        if (member->opaquePixels)
            blitAlphaPrepared(display, area, source, member->opaquePixels.get(), member->mask.get());
        else
            blitAlpha(display, area, source, member->mask.get());
    }
}
