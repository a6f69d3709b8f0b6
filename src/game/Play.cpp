// Play: picking, dragging, snapping and turning groups of pieces, completion, and drawing the board.
#include "game/Play.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/Board.h"
#include "game/EdgePieces.h"
#include "gfx/Blit.h"
#include "gfx/Display.h"
#include "sound/SoundEffect.h"

namespace {

// Places in the draw order; a board without pieces has none, whatever its piece count says.
uint32_t drawPlaces(const Board& board)
{
    return board.drawOrder ? board.pieceCount : 0;
}

bool isHeld(const Piece& piece)
{
    return piece.place.isHead && piece.dragging;
}

// The held head nearest to the top of the draw order, or null.
Piece* heldHead(const Board& board)
{
    // Walks down from the top of the draw order, where pickGroup puts a picked group; the
    // post-decrement test still visits place 0.
    for (uint32_t place = drawPlaces(board); place-- > 0;) {
        if (isHeld(*board.drawOrder[place]))
            return board.drawOrder[place];
    }
    return nullptr;
}

// releaseGroup compares this count with pieceCount to tell when one group holds every piece.
uint32_t chainLength(const Piece& head)
{
    uint32_t length = 0;
    for (const Piece* member = &head; member; member = member->next)
        ++length;
    return length;
}

}  // namespace

bool hitTest(const Piece& head, int32_t x, int32_t y)
{
    if (!head.place.isHead)
        return false;
    for (const Piece* m = &head; m; m = m->next) {
        // The point in the member's own block: a member placed at (100.5, 40) probed at (103, 42)
        // gives u = 2.5, v = 2, read as column 2 of row 2.
        const float u = static_cast<float>(x) - m->place.x;
        const float v = static_cast<float>(y) - m->place.y;
        if (u < 0.0f || u >= static_cast<float>(m->width) || v < 0.0f || v >= static_cast<float>(m->height) || !m->mask)
            continue;
        if (m->mask[static_cast<uint32_t>(v) * m->width + static_cast<uint32_t>(u)] != 0)
            return true;
    }
    return false;
}

int pickGroup(Board& board, int32_t x, int32_t y, const uint8_t* shown)
{
    const uint32_t places = drawPlaces(board);
    // Searched top down, so the first hit is the group drawn in front at that point.
    for (uint32_t place = places; place-- > 0;) {
        Piece* entry = board.drawOrder[place];
        if (!entry->place.isHead || (shown && !groupHoldsMarked(*entry, shown)) || !hitTest(*entry, x, y))
            continue;
        entry->dragging = 1;
        // Moves the picked entry to the last place and keeps the order of the rest: [A, B, C, D]
        // with B picked becomes [A, C, D, B].
        std::rotate(&board.drawOrder[place], &board.drawOrder[place + 1], &board.drawOrder[places]);
        board.dragAnchorX = static_cast<int16_t>(x);
        board.dragAnchorY = static_cast<int16_t>(y);
        board.dragFollowing = 0;
        return 1;
    }
    return 0;
}

int dragGroup(Board& board, int32_t x, int32_t y, DragFeel feel)
{
    // A held head still inside the dead zone is passed over for any held below it.
    for (uint32_t place = drawPlaces(board); place-- > 0;) {
        Piece* head = board.drawOrder[place];
        if (!isHeld(*head))
            continue;
        const int32_t dx = x - board.dragAnchorX;
        const int32_t dy = y - board.dragAnchorY;
        const bool following = feel == DragFeel::Smooth && board.dragFollowing && (dx != 0 || dy != 0);
        // The anchor moves only when the group does, so small stylus moves add up: from anchor
        // (100, 100), a stylus at (104, 103) moves nothing in the stepped feel, while (105, 100)
        // moves the group by (5, 0) and makes (105, 100) the anchor.
        if (following || std::abs(dx) > 4 || std::abs(dy) > 4) {
            moveGroupBy(*head, dx, dy);
            board.dragAnchorX = static_cast<int16_t>(x);
            board.dragAnchorY = static_cast<int16_t>(y);
            board.dragFollowing = 1;
            return 1;
        }
    }
    return 0;
}

bool trySnap(Piece& head, const Piece& neighbour, uint32_t entry)
{
    if (!head.place.isHead)
        return false;
    if (head.place.rotation == 0 && neighbour.place.rotation == 0) {
        // Unturned groups compare whole-pixel displacements since cutting: head at (10, 3) and
        // neighbour at (13, -2) give d = 3, e = -5, both under 8, so the head moves by (3, -5) and
        // the displacements then match.
        const int32_t d = neighbour.place.displacementX - head.place.displacementX;
        const int32_t e = neighbour.place.displacementY - head.place.displacementY;
        if (std::abs(d) >= 8 || std::abs(e) >= 8)
            return false;
        moveGroupBy(head, d, e);
        return true;
    }
    // A turned group snaps only onto one with as many quarter turns, comparing its stored offset
    // with the current difference of centres.
    if (head.place.rotation == 0 || head.place.rotation != neighbour.place.rotation)
        return false;
    const NeighbourOffset& offset = head.neighbourOffsets[entry];
    const float c = offset.dx - (head.place.centreX - neighbour.place.centreX);
    const float f = offset.dy - (head.place.centreY - neighbour.place.centreY);
    // Negated so that a NaN difference fails the test and the head stays put.
    if (!(std::fabs(c) < 8.0f && std::fabs(f) < 8.0f))
        return false;
    moveGroupByFloat(head, c, f);
    return true;
}

int releaseGroup(Board& board)
{
    if (!board.active)
        return 0;
    Piece* head = heldHead(board);
    if (!head)
        return 0;
    head->dragging = 0;
    bool completing = false;
    for (uint32_t j = 0; j < head->neighbourCount; ++j) {
        const uint32_t id = head->neighbourIds[j];
        Piece& neighbour = board.pieces[id];
        // Neighbours that no longer head a group, and the held group itself, are passed over.
        if (!neighbour.place.isHead || id == head->index || !trySnap(*head, neighbour, j))
            continue;
        // A snap onto a head with the same group id moves the head but joins nothing.
        if (head->place.groupId == neighbour.place.groupId)
            continue;
        // Set only when the group was not already whole before this join, so the completion sound
        // plays once.
        if (chainLength(*head) != board.pieceCount)
            completing = true;
        // Only the first join is made on a release.
        if (joinGroups(*head, neighbour, board.pieces.get(), board.pieceCount) == 1)
            break;
    }
    if (completing && chainLength(*head) == board.pieceCount) {
        playSound(soundEffects[SoundComplete]);
        board.complete = 1;
    }
    return 1;
}

int turnHeldGroup(Board& board)
{
    Piece* head = heldHead(board);
    if (!head)
        return 2;
    turnGroup(*head);
    // Members found with the head's group id take the head's new rotation.
    for (uint32_t place = 0; place < board.pieceCount; ++place) {
        Piece* entry = board.drawOrder[place];
        if (entry != head && entry->place.groupId == head->place.groupId)
            entry->place.rotation = head->place.rotation;
    }
    return 1;
}

FaintPlace faintPicturePlace(const Picture& picture)
{
    // Centred in a 480 by 640 buffer, but never less than 24 from the left: a picture 400 wide
    // starts at x 40, one 460 wide at 24 instead of 10.
    return {std::max((480 - picture.width) / 2, 24), (640 - picture.height) / 2};
}

void drawBoard(const Board& board, Display& display, const uint8_t* shown)
{
    const Picture& picture = board.picture;
    if (board.showPicture && picture.faint) {
        const FaintPlace place = faintPicturePlace(picture);
        blitOpaque(display, {place.x, place.y, picture.width, picture.height}, {picture.faint.get(), picture.width});
    }
    const uint32_t places = drawPlaces(board);
    // First place to last, so the top of the order, which pickGroup searches first, is drawn in
    // front.
    for (uint32_t place = 0; place < places; ++place) {
        const Piece* entry = board.drawOrder[place];
        if (entry->place.isHead && (!shown || groupHoldsMarked(*entry, shown)))
            drawGroup(*entry, display);
    }
}
