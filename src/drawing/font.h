#pragma once

#include "drawing/surfaces.h"
#include "platform/sdl_handles.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace glimmet {

// The game's one typeface, bundled with the assets so text looks the same everywhere.
class Font {
public:
    Font(const std::filesystem::path& file, int nominal_size);

    // Renders one line smooth, in one colour, on a transparent background.
    [[nodiscard]] SurfaceHandle render(const std::string& text, Colour colour) const;
    // The same line, rendered once and kept while the font lives: for text drawn every frame.
    [[nodiscard]] SDL_Surface* line(const std::string& text, Colour colour) const;
    [[nodiscard]] int line_height() const;

    // Pixel size for a nominal size. Nominal 20 must fit lines 15 px apart and
    // nominal 32 a title whose first content line starts 25 px below its top.
    static int pixel_size(int nominal_size);

private:
    FontHandle font_;
    // A few lines at most; a font whose text keeps changing starts again past the limit.
    mutable std::map<std::pair<std::string, Uint32>, SurfaceHandle> lines_;
};

// Opens each nominal size once and hands out shared references.
class FontLibrary {
public:
    explicit FontLibrary(std::filesystem::path file);
    const Font& at(int nominal_size);

private:
    std::filesystem::path file_;
    std::map<int, Font> fonts_;
};

}  // namespace glimmet
