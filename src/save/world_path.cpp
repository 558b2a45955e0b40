#include "save/world_path.h"

#include "platform/utf8_path.h"
#include "save/quoted_path.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace glimmet {

namespace fs = std::filesystem;

namespace {

// A path that ends in a separator names a folder: '/', or on Windows '\\' as well.
bool ends_in_separator(const fs::path& path) {
    const std::string text = utf8_of(path);
    return text.ends_with('/') || (fs::path::preferred_separator == '\\' && text.ends_with('\\'));
}

[[noreturn]] void refuse_folder(const fs::path& given) {
    const fs::path example =
        ends_in_separator(given) ? path_of_utf8(utf8_of(given) + "world.json") : given / "world.json";
    throw std::runtime_error("the world " + quoted(given) + " is a folder, not a file: give a file's path, such as " +
                             quoted(example));
}

// Follows the last component's links; each relative one is taken from its link's folder.
fs::path end_of_links(fs::path file) {
    constexpr int most_links = 40;  // as the kernel allows
    for (int hops = 0; hops < most_links; ++hops) {
        std::error_code error;
        // A missing file is no link either, so it is returned as it stands and the error is not
        // looked at.
        if (!fs::is_symlink(fs::symlink_status(file, error))) {
            return file;
        }
        const fs::path target = fs::read_symlink(file, error);
        if (error) {
            throw std::runtime_error("cannot read the link " + quoted(file) + ": " + error.message());
        }
        // A link /a/w.json to ../b/w.json becomes /a/../b/w.json here.
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    throw std::runtime_error("the world " + quoted(file) + " is a loop of links");
}

// A FIFO would hang the reading and a device is nobody's world; nothing is made
// beside either, and no advice is given to move a device away.
fs::path plain_or_missing(const fs::path& given, fs::path file) {
    std::error_code error;
    const char* kind = nullptr;
    // The given path followed as the kernel follows it, for links such as
    // /proc/self/fd/0 that end in no path: a pipe, a terminal.
    const fs::file_status followed = fs::status(given, error);
    const fs::file_type type = fs::is_regular_file(followed) || !fs::exists(followed)
                                   ? fs::symlink_status(file, error).type()
                                   : followed.type();
    switch (type) {
        case fs::file_type::fifo:
            kind = "a FIFO";
            break;
        case fs::file_type::character:
        case fs::file_type::block:
            kind = "a device";
            break;
        case fs::file_type::socket:
            kind = "a socket";
            break;
        default:
            return file;
    }
    const std::string beside = given == file ? "" : " (" + quoted(file) + ")";
    throw std::runtime_error("the world " + quoted(given) + " is " + kind + beside +
                             ", not a world file: give a plain file's path");
}

}  // namespace

fs::path real_world_file(const fs::path& given) {
    const fs::path name = given.filename();
    if (given.empty() || ends_in_separator(given) || name == "." || name == "..") {
        refuse_folder(given);
    }
    std::error_code error;
    if (fs::is_directory(given, error)) {
        refuse_folder(given);
    }
    fs::path file = end_of_links(fs::absolute(given));
    // The folders' links and "..": weakly_canonical resolves what exists.
    file = fs::weakly_canonical(file, error);
    if (error) {
        throw std::runtime_error("cannot find where the world " + quoted(given) + " is: " + error.message());
    }
    return plain_or_missing(given, end_of_links(file));
}

}  // namespace glimmet
