// The world: the meadow and every game object, the per-frame order and the
// rules of chopping, building and walking; its redraw bookkeeping is in world/redraw/.
#pragma once

#include "damage/draw_recorder.h"
#include "drawing/font.h"
#include "frame/game.h"
#include "hud/hot_bar.h"
#include "hud/mouse_sprite.h"
#include "menus/debug_menu.h"
#include "menus/main_menu.h"
#include "menus/menu.h"
#include "platform/joystick.h"
#include "platform/random_source.h"
#include "platform/sound.h"
#include "scenery/bee.h"
#include "scenery/tree_sprite.h"
#include "world/block.h"
#include "world/insertion_ordered_map.h"
#include "world/player_frame_cycle.h"
#include "world/redraw/block_grid.h"
#include "world/redraw/screen_damage.h"
#include "world/redraw/world_redraw.h"
#include "world/save_schedule.h"
#include "world_format/world_record.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace glimmet {

// What a world takes from outside besides the frame's seams: where the assets
// are, for repeatable meadows in tests a random seed, and for a kept world the
// record it starts from and where its snapshots go.
struct WorldSeams {
    FrameSeams frame;
    std::filesystem::path assets;
    std::optional<std::uint64_t> seed;
    std::optional<WorldRecord> kept = {};        // none: a new meadow by the usual random draws
    std::function<void(WorldRecord)> keep = {};  // none: nothing is kept

    static WorldSeams real();
};

// The game itself: builds the meadow and every game object, and composes each
// frame in a fixed order before handing the input to one input mode.
class Glimmet : public Game {
public:
    explicit Glimmet(bool debug = false);
    Glimmet(bool debug, WorldSeams seams);
    ~Glimmet() override;
    Glimmet(const Glimmet&) = delete;
    Glimmet& operator=(const Glimmet&) = delete;
    Glimmet(Glimmet&&) = delete;
    Glimmet& operator=(Glimmet&&) = delete;

    // The image cache: name -> the file name + ".png" under the asset root, read once.
    SDL_Surface* get_img(const std::string& name);
    // An item's image made opaque and scaled to 64 x 64, as blocks and the cursor show it.
    SDL_Surface* block_image(const std::string& item);

    void game() override;

    // Both act at the pointer; a click acts where it happened, which a slow
    // frame may have left behind.
    bool attack();
    bool attack_at(SDL_Point pointer);
    void process_deaths();
    void place_block();
    void place_block_at(SDL_Point pointer);
    void make_sound();

    void normal_keys();
    void inventory_keys();
    void main_keys();

    // What a kept world holds of this one, as the next death pass will leave it.
    [[nodiscard]] WorldRecord snapshot() const;
    // A change that matters, not yet in a snapshot handed on.
    [[nodiscard]] bool has_unkept_change() const { return save_schedule_.pending(); }
    [[nodiscard]] int selected_slot() const;
    // Where the player's picture, glimmet, is drawn: centred on (x, y).
    [[nodiscard]] SDL_Rect player_rect() const;

    [[nodiscard]] const std::filesystem::path& assets() const { return assets_; }
    RandomSource& random() { return random_; }
    FontLibrary& fonts() { return fonts_; }

private:
    void preload_item_images();

    std::filesystem::path assets_;
    RandomSource random_;
    FontLibrary fonts_;
    std::unordered_map<std::string, SurfaceHandle> block_imgs_;
    std::vector<std::string> tree_image_names_;  // beside tree_imgs, filled as they load
    std::optional<WorldRecord> kept_;            // the record being restored, during set-up only

public:
    static constexpr Colour sky{0, 255, 247};
    static constexpr const char* log_item = "log";
    // The inventory of a new meadow, one of each.
    static constexpr std::array<const char*, 2> starting_items{"plank-bottom", "plank-top"};

    InsertionOrderedMap<std::string, int> inventory;
    std::unordered_map<std::string, SurfaceHandle> _imgs;  // NOLINT(readability-identifier-naming)
    InsertionOrderedMap<std::string, Block> blocks;
    SDL_Point camera{0, 0};
    SurfaceHandle background;
    Sound axe_sound;
    Sound walking_sound;
    bool walking_sound_is_playing = false;
    int speed = 5;
    double x;
    double y;
    PlayerFrameCycle glimmets;
    std::vector<SurfaceHandle> tree_imgs;
    SDL_Surface* glimmet;
    Bee bee;
    HotBar hotbar;
    std::vector<std::unique_ptr<TreeSprite>> trees;
    MouseSprite mouse_box;
    InsertionOrderedMap<SDL_JoystickID, Joystick> joysticks;
    int hotbar_back_debounce = 1;
    int hotbar_forward_debounce = 1;
    int inventory_open_debounce = 1;
    int debug_open_debounce = 1;
    int main_open_debounce = 1;
    int controller_hotbar_back_debounce = 1;
    int controller_hotbar_forward_debounce = 1;
    int controller_inventory_open_debounce = 1;
    int controller_debug_open_debounce = 1;
    int controller_main_open_debounce = 1;
    double debounce_walk_img = 0;
    Menu inventory_menu;
    DebugMenu debug_menu;
    MainMenu main_menu;
    std::optional<double> last_x;
    std::optional<double> last_y;
    // Tests set this to leave one damaged rectangle out of each frame and see the screen go wrong.
    bool drop_a_damage_rect = false;

private:
    Damage frame_damage();
    void draw_world_and_blocks();
    void redraw_world();
    void draw_player();
    void draw_cursor();

    BlockGrid block_grid_;
    WorldRedraw world_redraw_;
    ScreenDamage screen_damage_;

    std::vector<SurfaceHandle> load_images_in(const std::string& directory,
                                              std::vector<std::string>* names = nullptr) const;
    SDL_Surface* first_player_frame();
    std::vector<std::unique_ptr<TreeSprite>> lay_out_trees();
    std::vector<std::unique_ptr<TreeSprite>> restore_trees();
    void restore_the_rest();
    // After this frame's input: notes a change that matters and hands a snapshot on when one is due.
    void keep_changes();
    void world_changed() { save_schedule_.changed(); }
    void note_block_record(const Block& placed);

    std::function<void(WorldRecord)> keep_;
    SaveSchedule save_schedule_;
    // The placed blocks as a snapshot lists them, in the map's order: one compact list
    // to copy, so that a snapshot of the fullest grid costs its frame little.
    std::vector<BlockRecord> block_records_;
    int seen_slot_ = 0;
    double seen_x_ = 0;
    double seen_y_ = 0;
};

}  // namespace glimmet
