/*
 * Copies the source assets below a fresh folder, and removes that whole folder, not just the copy,
 * at the end.
 */
#include "harness/temp_assets.h"

#include "harness/temp_dir.h"
#include "harness/world_harness.h"

namespace glimmet::testing {

namespace fs = std::filesystem;

TempAssets::TempAssets(const fs::path& layout) {
    base_ = fresh_temp_folder("glimmet-test-");
    root_ = base_ / layout;
    // A layout such as "bin/assets" needs "bin" first: fs::copy makes no missing parents.
    fs::create_directories(root_.parent_path());
    fs::copy(source_assets(), root_, fs::copy_options::recursive);
}

TempAssets::~TempAssets() {
    std::error_code ignored;
    fs::remove_all(base_, ignored);
}

}  // namespace glimmet::testing
