/*
 * Walks one directory, without descending into subdirectories, and collects the paths whose UTF-8
 * names pass a suffix test.
 */
#include "platform/png_listing.h"

#include "platform/utf8_path.h"

namespace glimmet {

std::vector<std::filesystem::path> list_png_files(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With error codes nothing here throws for a file-system failure: the loop ends and the paths
    // gathered so far are returned.
    for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = utf8_of(entry->path().filename());
        if (name.size() >= 4 && name.ends_with(".png")) {
            files.push_back(entry->path());
        }
    }
    return files;
}

}  // namespace glimmet
