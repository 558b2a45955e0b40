#pragma once

#include <filesystem>

namespace glimmet::testing {

// A private copy of the committed assets in a fresh temporary directory, which a
// test may change; removed with everything in it when the copy goes.
class TempAssets {
public:
    // The copy lands at `layout` below the directory, e.g. "bin/assets".
    explicit TempAssets(const std::filesystem::path& layout = "assets");
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;
    TempAssets(TempAssets&&) = delete;
    TempAssets& operator=(TempAssets&&) = delete;

    [[nodiscard]] const std::filesystem::path& base() const { return base_; }
    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path base_;
    std::filesystem::path root_;
};

}  // namespace glimmet::testing
