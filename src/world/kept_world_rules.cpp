#include "world/kept_world_rules.h"

#include "platform/png_listing.h"

#include <system_error>

namespace glimmet {

WorldRules kept_world_rules(const std::filesystem::path& assets) {
    WorldRules rules;
    for (const std::filesystem::path& file : list_png_files(assets / "oak_trees")) {
        rules.tree_images.push_back(file.filename().string());
    }
    // Every item the game hands out: the two planks it starts with and the logs of a felled tree.
    for (const char* item : {"plank-bottom", "plank-top", "log"}) {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(assets / (std::string(item) + ".png"), ignored)) {
            rules.items.emplace_back(item);
        }
    }
    return rules;
}

}  // namespace glimmet
