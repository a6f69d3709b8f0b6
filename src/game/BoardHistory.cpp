// Undo and redo of play: what each finished hold changed on the board, kept to be taken back and made again.
#include "game/BoardHistory.h"

#include <algorithm>
#include <bit>
#include <memory>

#include "game/Board.h"

namespace {

uint32_t drawPlaces(const Board& board)
{
    // Before allocatePieces or after clearBoard there is no draw order, so callers that loop over
    // the draw order find no places.
    return board.drawOrder ? board.pieceCount : 0;
}

void appendPiece(BoardState& state, const Piece& piece)
{
    PieceState s;
    s.index = piece.index;
    // The chain link is kept as an index rather than a pointer, so the record still means the same
    // piece after it is copied; restoreBoard turns it back into a pointer.
    s.next = piece.next ? static_cast<int32_t>(piece.next->index) : -1;
    s.place = piece.place;
    s.neighbourCount = piece.neighbourCount;
    // Where this piece's entries will start: the number of entries that earlier pieces have
    // already appended.
    s.neighbourFirst = static_cast<uint32_t>(state.neighbourIds.size());
    s.width = piece.width;
    s.height = piece.height;
    s.dragging = piece.dragging;
    // All neighbourCapacity entries are copied, not only the first neighbourCount, so a capacity
    // of 4 with 2 neighbours appends four ids and four offsets. Without both arrays the saved
    // capacity stays 0, and later reads take no entries.
    if (piece.neighbourIds && piece.neighbourOffsets) {
        s.neighbourCapacity = piece.neighbourCapacity;
        state.neighbourIds.insert(state.neighbourIds.end(), piece.neighbourIds.get(),
                                  piece.neighbourIds.get() + piece.neighbourCapacity);
        state.neighbourOffsets.insert(state.neighbourOffsets.end(), piece.neighbourOffsets.get(),
                                      piece.neighbourOffsets.get() + piece.neighbourCapacity);
    }
    state.pieces.push_back(s);
}

// Copies piece `s` of `from` into `to`, its neighbour entries with it.
void appendState(BoardState& to, const BoardState& from, const PieceState& s)
{
    PieceState copy = s;
    // Rebases the start into `to`'s lists: if `to` already holds 6 entries, this piece's entries
    // start at 6 there.
    copy.neighbourFirst = static_cast<uint32_t>(to.neighbourIds.size());
    to.neighbourIds.insert(to.neighbourIds.end(), from.neighbourIds.begin() + s.neighbourFirst,
                           from.neighbourIds.begin() + s.neighbourFirst + s.neighbourCapacity);
    to.neighbourOffsets.insert(to.neighbourOffsets.end(), from.neighbourOffsets.begin() + s.neighbourFirst,
                               from.neighbourOffsets.begin() + s.neighbourFirst + s.neighbourCapacity);
    to.pieces.push_back(copy);
}

bool sameBits(float a, float b)
{
    // Compares the raw bits, so -0.0f and 0.0f differ, and two NaNs with the same bits count as
    // equal.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Bit for bit, so that -0.0 and 0.0 differ as they do in the saved game.
bool samePiece(const BoardState& a, const PieceState& p, const BoardState& b, const PieceState& q)
{
    // Indexes are not compared. endHold pairs records at the same position, and captureBoard
    // stores piece i at position i in both states.
    if (p.next != q.next || !samePlace(p.place, q.place) || p.neighbourCount != q.neighbourCount || p.width != q.width
        || p.height != q.height || p.neighbourCapacity != q.neighbourCapacity || p.dragging != q.dragging)
        return false;
    const size_t n = p.neighbourCapacity;
    const auto sameOffset = [](NeighbourOffset e, NeighbourOffset f) {
        return sameBits(e.dx, f.dx) && sameBits(e.dy, f.dy);
    };
    return std::equal(a.neighbourIds.begin() + p.neighbourFirst, a.neighbourIds.begin() + p.neighbourFirst + n,
                      b.neighbourIds.begin() + q.neighbourFirst)
           && std::equal(a.neighbourOffsets.begin() + p.neighbourFirst,
                         a.neighbourOffsets.begin() + p.neighbourFirst + n,
                         b.neighbourOffsets.begin() + q.neighbourFirst, sameOffset);
}

void putBackNeighbours(Piece& piece, const BoardState& state, const PieceState& s)
{
    const uint16_t capacity = s.neighbourCapacity;
    // A capacity of 0 frees both arrays. Otherwise new arrays are made only when the size differs
    // or one is missing, and the existing ones are reused and overwritten.
    if (capacity == 0) {
        piece.neighbourIds.reset();
        piece.neighbourOffsets.reset();
    } else if (piece.neighbourCapacity != capacity || !piece.neighbourIds || !piece.neighbourOffsets) {
        piece.neighbourIds = std::make_unique<uint8_t[]>(capacity);
        piece.neighbourOffsets = std::make_unique<NeighbourOffset[]>(capacity);
    }
    if (capacity != 0) {
        std::copy_n(state.neighbourIds.begin() + s.neighbourFirst, capacity, piece.neighbourIds.get());
        std::copy_n(state.neighbourOffsets.begin() + s.neighbourFirst, capacity, piece.neighbourOffsets.get());
    }
    piece.neighbourCapacity = capacity;
    piece.neighbourCount = s.neighbourCount;
}

void clearState(BoardState& state)
{
    state.pieces.clear();
    state.neighbourIds.clear();
    state.neighbourOffsets.clear();
    state.drawOrder.clear();
}

void copyPlayFields(BoardState& to, const BoardState& from)
{
    // Only the draw order and the board's play fields are copied. The pieces and their neighbour
    // lists stay as they are.
    to.drawOrder = from.drawOrder;
    to.dragAnchorX = from.dragAnchorX;
    to.dragAnchorY = from.dragAnchorY;
    to.complete = from.complete;
}

size_t stateBytes(const BoardState& state)
{
    // Counts the reserved capacity, not the used size. Neighbour ids are one byte each, so they
    // need no sizeof.
    return state.pieces.capacity() * sizeof(PieceState) + state.neighbourIds.capacity()
           + state.neighbourOffsets.capacity() * sizeof(NeighbourOffset)
           + state.drawOrder.capacity() * sizeof(uint16_t);
}

}  // namespace

void clearHistory(BoardHistory& history)
{
    // holdEnd is left as it is and keeps its allocated lists.
    history.undo.clear();
    history.redo.clear();
    clearState(history.holdStart);
}

void captureBoard(const Board& board, BoardState& state)
{
    clearState(state);
    if (board.pieces) {
        for (uint32_t i = 0; i < board.pieceCount; ++i)
            appendPiece(state, board.pieces[i]);
    }
    // Stores the draw order as piece indexes, bottom to top, one per draw place.
    for (uint32_t place = 0; place < drawPlaces(board); ++place)
        state.drawOrder.push_back(static_cast<uint16_t>(board.drawOrder[place]->index));
    state.dragAnchorX = board.dragAnchorX;
    state.dragAnchorY = board.dragAnchorY;
    state.complete = board.complete;
}

void restoreBoard(Board& board, const BoardState& state)
{
    // Only the pieces in the state are touched. A history step records only the pieces its hold
    // changed.
    for (const PieceState& s : state.pieces) {
        Piece& piece = board.pieces[s.index];
        // Quarter turns from the current rotation to the saved one, modulo 4. For example, saved 1
        // and current 3 give (1 - 3) & 3 = 2 turns. This must run before `place` is overwritten
        // below, because it reads the current rotation.
        for (uint32_t turns = (s.place.rotation - piece.place.rotation) & 3u; turns > 0; --turns)
            turnPieceBlocks(piece);
        piece.next = s.next < 0 ? nullptr : &board.pieces[s.next];
        piece.place = s.place;
        piece.width = s.width;
        piece.height = s.height;
        piece.dragging = s.dragging;
        putBackNeighbours(piece, state, s);
    }
    // Each state carries the whole draw order, so every place is rewritten even when only some
    // pieces were restored.
    for (size_t place = 0; place < state.drawOrder.size(); ++place)
        board.drawOrder[place] = &board.pieces[state.drawOrder[place]];
    board.dragAnchorX = state.dragAnchorX;
    board.dragAnchorY = state.dragAnchorY;
    board.complete = state.complete;
}

bool holdsGroup(const Board& board)
{
    for (uint32_t place = 0; place < drawPlaces(board); ++place) {
        const Piece& piece = *board.drawOrder[place];
        // A group counts as held when its head piece is being dragged.
        if (piece.place.isHead && piece.dragging)
            return true;
    }
    return false;
}

void beginHold(BoardHistory& history, const Board& board)
{
    // A stylus-down while a group is already held keeps the snapshot taken when the hold began.
    if (!holdsGroup(board))
        captureBoard(board, history.holdStart);
}

void endHold(BoardHistory& history, const Board& board)
{
    // Nothing is recorded while a group is still held. Nothing is recorded either when the start
    // snapshot does not cover exactly this board's pieces, for example when it was never taken.
    if (holdsGroup(board) || history.holdStart.pieces.size() != board.pieceCount)
        return;
    BoardState& end = history.holdEnd;
    captureBoard(board, end);
    const BoardState& start = history.holdStart;
    HistoryStep step;
    // Position i in both snapshots is piece i, so each pair compares one piece before and after
    // the hold.
    for (size_t i = 0; i < end.pieces.size(); ++i) {
        if (samePiece(start, start.pieces[i], end, end.pieces[i]))
            continue;
        appendState(step.before, start, start.pieces[i]);
        appendState(step.after, end, end.pieces[i]);
    }
    if (step.before.pieces.empty()) {
        // The last step's `after` takes the current draw order and play fields, so redoing that
        // step brings back this order.
        if (!history.undo.empty())
            copyPlayFields(history.undo.back().after, end);
        return;
    }
    // Both sides get the whole draw order and the play fields, even though only the changed pieces
    // are stored.
    copyPlayFields(step.before, start);
    copyPlayFields(step.after, end);
    // A new step makes the steps waiting to be redone obsolete.
    history.redo.clear();
    history.undo.push_back(std::move(step));
    // Only the oldest step is dropped from the front, which is why the undo list is a deque.
    if (history.undo.size() > kHistorySteps)
        history.undo.pop_front();
}

bool undoStep(BoardHistory& history, Board& board)
{
    if (history.undo.empty() || holdsGroup(board))
        return false;
    // Undo puts back the `before` side and moves the step to the redo list; redo does the mirror
    // with `after`.
    restoreBoard(board, history.undo.back().before);
    history.redo.push_back(std::move(history.undo.back()));
    history.undo.pop_back();
    return true;
}

bool redoStep(BoardHistory& history, Board& board)
{
    if (history.redo.empty() || holdsGroup(board))
        return false;
    restoreBoard(board, history.redo.back().after);
    history.undo.push_back(std::move(history.redo.back()));
    history.redo.pop_back();
    return true;
}

size_t historyBytes(const BoardHistory& history)
{
    size_t bytes = 0;
    // Each step counts its own size plus the heap capacity of both its states.
    for (const HistoryStep& step : history.undo)
        bytes += sizeof(HistoryStep) + stateBytes(step.before) + stateBytes(step.after);
    for (const HistoryStep& step : history.redo)
        bytes += sizeof(HistoryStep) + stateBytes(step.before) + stateBytes(step.after);
    return bytes;
}
