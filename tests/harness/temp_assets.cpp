/*
 * Makes a uniquely named directory, copies the source assets into it and deletes the whole
 * directory on destruction.
 */
#include "harness/temp_assets.h"

#include "harness/world_harness.h"

#include <stdexcept>
#include <string>

#include <unistd.h>

namespace glimmet::testing {

namespace fs = std::filesystem;

TempAssets::TempAssets(const fs::path& layout) {
    std::string pattern = (fs::temp_directory_path() / "glimmet-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    base_ = pattern;
    root_ = base_ / layout;
    // Only the parent is made here; the recursive copy creates the root itself.
    fs::create_directories(root_.parent_path());
    fs::copy(source_assets(), root_, fs::copy_options::recursive);
}

TempAssets::~TempAssets() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(base_, ignored);
}

}  // namespace glimmet::testing
