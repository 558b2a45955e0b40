#include "world/glimmet.h"

#include "damage/clip_region.h"
#include "drawing/exact/fast_path_use.h"
#include "drawing/exact/sdl_blend.h"
#include "drawing/fast_paths.h"
#include "drawing/image_transforms.h"
#include "drawing/surfaces.h"
#include "frame/number_text.h"
#include "platform/png_listing.h"
#include "platform/utf8_path.h"
#include "rules/game_numbers.h"
#include "window/window_icon.h"
#include "world/asset_root.h"

#include <algorithm>

namespace glimmet {

namespace {

RandomSource random_source(std::optional<std::uint64_t> seed) { return seed ? RandomSource(*seed) : RandomSource(); }

// The icon is a nicety: without a readable one the window simply has none.
SurfaceHandle icon_or_none(const std::filesystem::path& path) {
    try {
        return fit_for_window_icon(load_image(path));
    } catch (const StartupError&) {
        return {};
    }
}

}  // namespace

WorldSeams WorldSeams::real() { return WorldSeams{FrameSeams::real(), default_asset_root(), std::nullopt}; }

Glimmet::Glimmet(bool debug) : Glimmet(debug, WorldSeams::real()) {}

// The members are made in the order of their declaration, which is the order of
// the world's set-up: every random draw for the meadow happens in that order.
Glimmet::Glimmet(bool debug, WorldSeams seams)
    : Game(std::move(seams.frame)),
      assets_(checked_asset_root(std::move(seams.assets))),
      random_(random_source(seams.seed)),
      fonts_(game_font_file(assets_)),
      kept_(std::move(seams.kept)),
      inventory(),
      background(make_opaque_surface(screen->w, screen->h)),
      axe_sound(assets_ / "sounds/axe.mp3"),
      walking_sound(assets_ / "sounds/walking.mp3"),
      x(screen->w / 2.0),
      y(screen->h / 2.0),
      glimmets(load_images_in("stev/idle")),
      tree_imgs(load_images_in("oak_trees", &tree_image_names_)),
      glimmet(first_player_frame()),
      bee(assets_, random_),
      hotbar(*this),
      trees(kept_ ? restore_trees() : lay_out_trees()),
      mouse_box(*this, background.get(), hotbar),
      inventory_menu(*this, "inventory"),
      debug_menu(*this),
      main_menu(*this, "main menu"),
      block_grid_(screen->w, screen->h),
      world_redraw_(screen->w, screen->h),
      screen_damage_(*this),
      keep_(std::move(seams.keep)) {
    if (kept_) {
        restore_the_rest();
        kept_.reset();
    } else {
        for (const char* item : starting_items) {
            inventory.insert_or_assign(item, 1);
        }
        world_changed();  // a new meadow is kept from its first frame
    }
    preload_item_images();
    sdl_blend();  // the shortcuts' probes, here rather than in the first frame that veils
    seen_slot_ = selected_slot();
    seen_x_ = x;
    seen_y_ = y;
    fill(background.get(), sky);
    debug_menu.is_open = debug;
    main_menu.is_open = true;
    if (const SurfaceHandle icon = icon_or_none(assets_ / "icon/glimmet.png")) {
        set_icon(icon.get());
    }
}

Glimmet::~Glimmet() = default;

std::vector<SurfaceHandle> Glimmet::load_images_in(const std::string& directory,
                                                   std::vector<std::string>* names) const {
    std::vector<SurfaceHandle> images;
    for (const std::filesystem::path& file : list_png_files(assets_ / directory)) {
        images.push_back(load_image(file));
        if (names != nullptr) {
            names->push_back(utf8_of(file.filename()));
        }
    }
    return images;
}

SDL_Surface* Glimmet::first_player_frame() {
    if (glimmets.length() == 0) {
        throw StartupError("no player images (*.png) in " + utf8_of(assets_ / "stev/idle"));
    }
    return glimmets.next();
}

std::vector<std::unique_ptr<TreeSprite>> Glimmet::lay_out_trees() {
    if (tree_imgs.empty()) {
        throw StartupError("no tree images (*.png) in " + utf8_of(assets_ / "oak_trees"));
    }
    std::vector<std::unique_ptr<TreeSprite>> laid_out;
    for (int i = 0; i < game_numbers::tree_count; ++i) {
        const int tree_x = random_.between(0, screen->w);
        const int tree_y = random_.between(truncate(0.35 * screen->h), truncate(0.5 * screen->h));
        const int size = random_.between(42, 86);
        SDL_Surface* image = random_.one_of(tree_imgs).get();
        const int flip = random_.between(0, 1);
        laid_out.push_back(std::make_unique<TreeSprite>(*this, image, tree_x, tree_y, size, flip, background.get()));
    }
    return laid_out;
}

// Every item's picture is decoded now, while the decoders may be quieted: in play
// the save thread may write a line to standard error at any moment.
void Glimmet::preload_item_images() {
    std::vector<const char*> items(starting_items.begin(), starting_items.end());
    items.push_back(log_item);
    for (const char* item : items) {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(assets_ / (std::string(item) + ".png"), ignored)) {
            block_image(item);
        }
    }
}

SDL_Surface* Glimmet::get_img(const std::string& name) {
    auto found = _imgs.find(name);
    if (found == _imgs.end()) {
        found = _imgs.emplace(name, load_image(assets_ / (name + ".png"))).first;
    }
    return found->second.get();
}

SDL_Surface* Glimmet::block_image(const std::string& item) {
    auto found = block_imgs_.find(item);
    if (found == block_imgs_.end()) {
        const SurfaceHandle opaque = to_opaque(get_img(item));
        found =
            block_imgs_.emplace(item, scale_nearest(opaque.get(), game_numbers::block_side, game_numbers::block_side))
                .first;
    }
    return found->second.get();
}

Damage Glimmet::frame_damage() {
    // Blocks changed other than by placing them: the index starts again from the map.
    if (block_grid_.count() != blocks.size()) {
        block_grid_.clear();
        for (const auto& [key, block] : blocks) {
            block_grid_.place(block);
        }
        block_grid_.take_placed();
        return Damage::whole_frame();
    }
    Damage found = screen_damage_.collect(world_redraw_.changed(), block_grid_.take_placed());
    if (drop_a_damage_rect && !found.rects.empty()) {
        found.rects.erase(found.rects.begin());
    }
    return found;
}

// The world surface and the blocks are copied cell by cell from the one on top;
// a whole frame without blocks is one blit.
void Glimmet::draw_world_and_blocks() {
    const std::vector<SDL_Rect> whole{{0, 0, screen->w, screen->h}};
    const std::vector<SDL_Rect>& areas = damage.whole ? whole : damage.rects;
    if (!damage.whole) {
        ++fast_path_use().damaged_frames;
    }
    if (fast_paths() && camera.x == 0 && camera.y == 0 && (!damage.whole || !blocks.empty())) {
        const bool copied = std::all_of(areas.begin(), areas.end(), [this](const SDL_Rect& area) {
            return block_grid_.copy_over(background.get(), area, screen);
        });
        if (copied) {
            fast_path_use().blocks_from_index += blocks.empty() ? 0 : 1;
            return;
        }
    }
    // The screen's clip region keeps a damaged frame to its damage.
    draw_at(background.get(), screen, camera.x, camera.y);
    for (const auto& [key, block] : blocks) {
        draw_at(block.img, screen, block.pos.x, block.pos.y);
    }
}

// Only where a tree or a leaf draws differently, or the cursor was, is the world
// surface refilled with sky and drawn again; every draw() still runs.
void Glimmet::redraw_world() {
    world_redraw_.plan(trees);
    std::optional<ClipRegion> clip;
    if (fast_paths()) {
        clip.emplace(background.get(), world_redraw_.redraw());
    }
    fill(background.get(), sky);
    process_deaths();
    for (const auto& tree : trees) {
        tree->draw();
    }
}

SDL_Rect Glimmet::player_rect() const {
    return {truncate(x - glimmet->w / 2.0), truncate(y - glimmet->h / 2.0), glimmet->w, glimmet->h};
}

void Glimmet::draw_player() {
    const SDL_Rect place = player_rect();
    draw_at(glimmet, screen, place.x, place.y);
}

void Glimmet::draw_cursor() {
    const DrawRecorder drawn(background.get());
    mouse_box.draw();
    world_redraw_.cursor_drawn(drawn.rects(), hotbar.selected().type);
}

void Glimmet::game() {
    debounce_walk_img -= elapsed;
    damage = frame_damage();
    {
        std::optional<ClipRegion> clip;
        if (!damage.whole) {
            clip.emplace(screen, damage.rects);
        }
        draw_world_and_blocks();
        redraw_world();
        draw_player();
        bee.draw(screen, x, y);
        hotbar.draw();
        screen_damage_.remember();
        debug_menu.draw();
        inventory_menu.draw();
        main_menu.draw();
    }
    make_sound();
    if (inventory_menu.is_open) {
        inventory_keys();
        world_redraw_.cursor_drawn({}, std::nullopt);
    } else if (main_menu.is_open) {
        main_keys();
        world_redraw_.cursor_drawn({}, std::nullopt);
    } else {
        normal_keys();
        draw_cursor();
    }
    keep_changes();
}

}  // namespace glimmet
