#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/DurableFile.h"
#include "engine/prefs/RegularFile.h"

namespace Engine {

// The player's data folder as one game holds it: a lock on it, the one door through which its
// files are written, and the voice that tells the player what became of them.
//
// Claim takes an exclusive lock (flock) on "zentrel.lock" in the folder for as long as the game
// runs. A second game on the same folder does not get it: it says so, reads what is there, and
// writes nothing, so that nothing the first game keeps is overwritten by older values.
//
// Write puts a file in place durably. When it fails the player is told once, on the screen and on
// standard error ("Progress cannot be saved: disk full"), and every later save tries again; the
// first save that works again ends the message. Class-level, main thread only.
class DataFolder {
public:
    static constexpr std::string_view kLockName = "zentrel.lock";
    // The owner of the lasting lines on the screen.
    static constexpr std::string_view kLockOwner = "data-folder-lock";
    static constexpr std::string_view kSaveOwner = "data-folder-save";

    // Takes the folder for this game. False when another game holds it: from then on nothing in
    // it is written (and the player is told). A folder where no lock file can be made (read-only)
    // is taken without one: writes there fail and are told as failed saves.
    static bool Claim(const std::filesystem::path& folder);
    // Lets the folder go (the lock too); everything may be written again.
    static void Release();
    // Whether another game holds the folder this game claimed.
    static bool HeldElsewhere() { return heldElsewhere_; }
    // Whether a file may be written: not when it lies in a folder another game holds.
    static bool MayWrite(const std::filesystem::path& file);

    // Writes the file durably unless another game holds the folder; a failure is told (see
    // above). False when nothing was written.
    static bool Write(const std::filesystem::path& file, std::string_view text,
                      const DurableFile::ReplaceHook& beforeReplace = nullptr);

    // How a store of the game opens its file here. The store passes its own words; what, as in
    // "Level records cannot be saved: ...", names it to the player.
    //
    // Removes what an interrupted write of file left beside it; never while another game may be
    // writing here.
    static void RemoveLeftovers(const std::filesystem::path& file);
    // Reads the file. When it is not ours (a folder, a link, an unreadable file) the player is
    // told that what cannot be saved, and writable turns false: it is never read nor replaced.
    static RegularFile::Result ReadStore(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string_view what, bool& writable);
    // Keeps a damaged file aside (DurableFile::KeepCopy with suffix) before anything replaces
    // it, and tells the player keptAs and the copy's name. When no copy can be made the player is
    // told cannotKeep and writable turns false. Nothing is done in a folder another game holds.
    static void KeepDamaged(const std::filesystem::path& file, std::string_view suffix,
                            const std::string& cannotKeep, const std::string& keptAs,
                            bool& writable);

    // Tells the player something about the data: on standard error always and, through onScreen,
    // over the board. A lasting line stays until Withdraw(owner).
    // detail, when given, goes to standard error only (a full path, the system's reason).
    static void Tell(const std::string& line, const std::string& detail = {});
    static void TellLasting(std::string_view owner, const std::string& line,
                            const std::string& detail = {});
    static void Withdraw(std::string_view owner);
    // Shows again, on the screen only, what was told since the claim and still stands (a screen
    // cleared for a new game on the same claim).
    static void ShowAgain();

    // How the screen shows a line: set by the game (owner empty for a passing line).
    using ScreenHook = std::function<void(std::string_view owner, const std::string& line)>;
    using WithdrawHook = std::function<void(std::string_view owner)>;
    static inline ScreenHook onScreen;
    static inline WithdrawHook onWithdraw;

    // "disk full", "the folder is read-only": the player's words for an errno.
    static std::string Cause(int errnum);
    // The line of a failed save.
    static std::string SaveFailedLine(int errnum);

    // Tests: the next writes fail as if with this errno (0 to stop).
    static inline int failWritesWith = 0;

private:
    static inline std::filesystem::path folder_;
    static inline int lockFd_ = -1;
    static inline bool heldElsewhere_ = false;
    // The files whose last write failed; the message stands while there is one.
    static inline std::set<std::string> failing_;
    struct Told {
        std::string owner;
        std::string line;
    };
    // Since the claim: the lasting lines standing and the passing ones, oldest first.
    static inline std::vector<Told> told_;
};

}  // namespace Engine
