#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace glimmet::testing {

// A folder of a random name under the system's temporary folder, made here and so
// nobody else's: create_directory says whether it made it (portable where mkdtemp is not).
inline std::filesystem::path fresh_temp_folder(const std::string& prefix) {
    std::random_device random;
    for (int tries = 0; tries < 100; ++tries) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / (prefix + std::to_string(random()));
        if (std::filesystem::create_directory(folder)) {
            return folder;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

// A fresh directory under the system's temporary folder, removed with all in it.
class TempDir {
public:
    TempDir() : path_(fresh_temp_folder("glimmet-")) {}
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    TempDir(TempDir&&) = delete;
    TempDir& operator=(TempDir&&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Binary mode keeps every byte as stored. A file that cannot be opened reads as an empty string.
inline std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_text(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A final newline adds no empty line, but blank lines between others are kept: "a\n\nb\n" gives
// "a", "", "b".
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace glimmet::testing
