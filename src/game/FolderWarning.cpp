// Telling the player early when the data folder will not keep their puzzle, time and best times.
#include "game/FolderWarning.h"

#include <string>

#include "platform/DataFolder.h"
#include "platform/Platform.h"

namespace {

// The three states the player can be told of; None is both "nothing told yet" and "folder found
// well".
enum class FolderTrouble : uint8_t { None, OtherCopy, CannotWrite };

// The last state told, kept between calls; starting at None means a folder found well at the first
// call shows no message.
FolderTrouble told = FolderTrouble::None;

}  // namespace

void warnWhenFolderCannotKeep(uint64_t bytes)
{
    const std::string folder = platform().userDataFolder();
    const FolderHold hold = holdDataFolder(folder);
    FolderTrouble trouble = FolderTrouble::None;
    // A folder held by another copy is reported as such before its room is tested, so only one
    // message is shown.
    if (hold == FolderHold::HeldElsewhere)
        trouble = FolderTrouble::OtherCopy;
    else if (hold == FolderHold::Unwritable || !folderTakesFile(folder, bytes))
        trouble = FolderTrouble::CannotWrite;
    // A trouble already told stays quiet; any change, including back to None, is remembered below,
    // so the same trouble is told again after a good check.
    if (trouble == told)
        return;
    told = trouble;
    if (trouble == FolderTrouble::OtherCopy)
        platform().messageBox(
            "Another copy of kestrelon is running. This one saves nothing while that one runs: "
            "not its puzzle, not its time, not its best times.",
            "Info");
    else if (trouble == FolderTrouble::CannotWrite)
        platform().messageBox("The game cannot write in its folder " + folder
                                  + ", so your puzzle, its time and your best times will not be kept.",
                              "Error");
}
