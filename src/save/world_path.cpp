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
        if (!fs::is_symlink(fs::symlink_status(file, error))) {
            return file;
        }
        const fs::path target = fs::read_symlink(file, error);
        if (error) {
            throw std::runtime_error("cannot read the link " + quoted(file) + ": " + error.message());
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    throw std::runtime_error("the world " + quoted(file) + " is a loop of links");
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
    return end_of_links(file);
}

}  // namespace glimmet
