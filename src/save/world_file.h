// Saving: the kept world's file on disk, locked, written atomically with a
// backup, and the writer that does it off the frame's thread.
#pragma once

#include "save/world_errors.h"
#include "save/world_lock.h"
#include "world_format/world_format.h"
#include "world_format/world_record.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace glimmet {

// The kept world at one path, locked against other games while this object lives.
// A path that is a link stands for the file it ends at, and everything goes
// beside that file: "<name>.bak", the world that last loaded or was last written
// before the current one, and "<name>.lock". Not for use from two threads at once.
class WorldFile {
public:
    // $XDG_DATA_HOME/glimmet/world.json, else ~/.local/share/glimmet/world.json.
    static std::filesystem::path default_path();

    // Creates the folder when missing and locks the world. Throws WorldInUse when
    // another game holds it, std::runtime_error with one line for a path that is a
    // folder, a FIFO, a device or a socket (checked before anything is made) or a
    // folder that cannot be made. Ignores SIGXFSZ from here on, so that a
    // file-size limit makes a write fail instead of ending the game.
    explicit WorldFile(std::filesystem::path path);

    // nullopt when the file is missing. Throws BadWorld with the whole line for the
    // player: the file, what is wrong, and how to go back to the backup or start a
    // new meadow. Never changes the file.
    std::optional<WorldRecord> load(const WorldRules& rules);

    // Atomic write with backup; throws SaveFailed naming the file and the reason
    // when the file still holds the world before. The file on disk becomes the
    // backup only when it loaded or was written here, so call load first. First
    // checks that the lock held is still the one at its path, taking it again
    // where it went; where another game holds the world now, this world goes
    // beside it under a new name. A world made read-only is not written. Gives
    // one line for each thing the player should hear of though the world is
    // saved: a backup of another world moved aside, a backup not renewed, the
    // world moved beside another game's.
    std::vector<std::string> save(const WorldRecord& world);

    // Lines for the player about the world as it starts: a folder in which it cannot be
    // locked, a world made read-only, a backup left by a stopped save that stays aside.
    [[nodiscard]] const std::vector<std::string>& start_notes() const { return start_notes_; }

    [[nodiscard]] const std::filesystem::path& path() const { return given_; }
    // Where the world's file really is: the end of its links.
    [[nodiscard]] const std::filesystem::path& real_path() const { return path_; }

private:
    void put_left_backup_in_place(const WorldRules& rules);
    std::optional<std::string> keep_other_backup_aside();
    std::optional<std::string> keep_the_lock();
    std::string move_beside();

    std::filesystem::path given_;
    std::filesystem::path path_;
    std::filesystem::path backup_;
    WorldLock lock_;
    // The file on disk is one this game loaded or wrote, so it may become the backup.
    bool current_is_good_ = false;
    // The backup on disk is this world's own past, loaded with it, or written here.
    bool backup_is_of_this_world_ = false;
    // The player made the world read-only: it is played, never written.
    bool read_only_ = false;
    // The backup a stopped save left under its temporary name could not be put in
    // place: no save uses that name, nor renews the backup, while it is there.
    bool left_backup_stuck_ = false;
    std::vector<std::string> start_notes_;
};

}  // namespace glimmet
