// The saved game on disk: "puzzle_game" written on quitting and offered again at the next start.
#include "game/SavedGame.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/Board.h"
#include "game/PresetPictures.h"
#include "game/SavedGameFormat.h"
#include "game/SavedGameRebuild.h"
#include "game/SmallFile.h"
#include "gfx/Picture.h"
#include "platform/DataFolder.h"
#include "platform/FileStream.h"
#include "platform/Platform.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Far beyond any saved puzzle; a larger file is not read at all.
constexpr uint32_t kMaxFileBytes = 16u << 20;

const char* const kResumeQuestion = "Would you like to load the current incomplete puzzle?";
const char* const kPictureMissing = "Image file for the saved puzzle was not found, starting a new game";
const char* const kSaveFailed =
    "The puzzle could not be saved, so it cannot be resumed next time. "
    "A puzzle saved earlier is kept.";

bool readSavedFile(Bytes& bytes)
{
    FileStream in;
    if (!openRead(in, savedGamePath(), true) || in.bytesLeft > kMaxFileBytes)
        return false;
    bytes.resize(in.bytesLeft);
    return readBytes(in, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

bool fileOpens(const std::string& path)
{
    FileStream probe;
    return openRead(probe, path, true);
}

bool isPresetPicture(const std::string& name)
{
    return std::any_of(kPresetPictures.begin(), kPresetPictures.end(),
                       [&](const char* preset) { return name == preset; });
}

// The picture at its stored path. A preset stored with the program folder of its day is gone from there when
// the folder moved or the game was installed elsewhere; today's copy serves when it has the stored size.
bool loadSavedPicture(Picture& picture, const SavedGame& game)
{
    const std::string& stored = game.picturePath;
    const std::string name = stored.substr(stored.find_last_of('/') + 1);
    if (fileOpens(stored) || !isPresetPicture(name))
        return loadPicture(picture, stored, true);
    if (!loadPicture(picture, name, false))
        return false;
    if (picture.width == game.pictureWidth && picture.height == game.pictureHeight)
        return true;
    picture = Picture{};
    return false;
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
    // A copy started beside another was told at its start that it keeps nothing.
    if (holdDataFolder(platform().userDataFolder()) == FolderHold::HeldElsewhere)
        return false;
    const Bytes bytes = encodeSavedGame(board);
    if (!writeFileSafely(savedGamePath(), std::string(bytes.begin(), bytes.end()))) {
        platform().messageBox(kSaveFailed, "Error");
        return false;
    }
    return true;
}

bool loadGame(Board& board, const FigureTable& figures, const std::function<void()>& beforeQuestion)
{
    Bytes bytes;
    if (!readSavedFile(bytes))
        return false;
    const SavedGameParse parsed = parseSavedGame(bytes, figures);
    if (!parsed.game)
        return false;
    const SavedGame& game = *parsed.game;
    clearBoard(board);
    board.active = 0;
    board.pieceCount = static_cast<uint32_t>(game.pieces.size());
    if (beforeQuestion)
        beforeQuestion();
    if (!platform().askYesNo(kResumeQuestion, "Info"))
        return false;

    Picture picture;
    if (!loadSavedPicture(picture, game) || !pictureCoversPieces(game, picture)) {
        board.picture = Picture{};
        platform().messageBox(kPictureMissing, "Error");
        return false;
    }
    rebuildBoard(board, game, std::move(picture), figures);
    return true;
}
