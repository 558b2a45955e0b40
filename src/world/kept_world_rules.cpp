#include "world/kept_world_rules.h"

#include "platform/png_listing.h"
#include "platform/utf8_path.h"
#include "world/glimmet.h"

#include <system_error>

namespace glimmet {

WorldRules kept_world_rules(const std::filesystem::path& assets) {
    WorldRules rules;
    for (const std::filesystem::path& file : list_png_files(assets / "oak_trees")) {
        rules.tree_images.push_back(utf8_of(file.filename()));
    }
    // Every item the game hands out: what a new meadow starts with and the logs of a felled tree.
    std::vector<const char*> items(Glimmet::starting_items.begin(), Glimmet::starting_items.end());
    items.push_back(Glimmet::log_item);
    for (const char* item : items) {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(assets / (std::string(item) + ".png"), ignored)) {
            rules.items.emplace_back(item);
        }
    }
    return rules;
}

}  // namespace glimmet
