/*
 * Opens the typeface at the sizes asked for and turns text into surfaces. FontLibrary makes a Font
 * on the first request for a size and reuses it afterwards. A Font keeps recent lines by text and
 * colour, so repeated text need not be rendered again.
 */
#include "drawing/font.h"

#include "platform/utf8_path.h"

namespace glimmet {

Font::Font(const std::filesystem::path& file, int nominal_size) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        throw StartupError("missing font " + utf8_of(file));
    }
    font_.reset(TTF_OpenFont(utf8_of(file).c_str(), pixel_size(nominal_size)));
    if (!font_) {
        fail("cannot read font " + utf8_of(file), TTF_GetError());
    }
}

// Multiplies first, so the division cuts only once: 20 becomes 12 and 32 becomes 19.
int Font::pixel_size(int nominal_size) { return nominal_size * 3 / 5; }

SurfaceHandle Font::render(const std::string& text, Colour colour) const {
    SurfaceHandle line{TTF_RenderUTF8_Blended(font_.get(), text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255})};
    if (!line) {
        fail("cannot render text \"" + text + "\"", TTF_GetError());
    }
    SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_BLEND);
    return line;
}

SDL_Surface* Font::line(const std::string& text, Colour colour) const {
    constexpr std::size_t most_lines = 16;
    const Uint32 packed = static_cast<Uint32>(colour.r) << 24 | static_cast<Uint32>(colour.g) << 16 |
                          static_cast<Uint32>(colour.b) << 8 | colour.a;
    auto found = lines_.find({text, packed});
    if (found == lines_.end()) {
        // A new line past the sixteenth empties the whole store, which frees every surface handed
        // out before; use a returned pointer before asking this font for another line.
        if (lines_.size() >= most_lines) {
            lines_.clear();
        }
        found = lines_.emplace(std::pair{text, packed}, render(text, colour)).first;
    }
    return found->second.get();
}

int Font::line_height() const { return TTF_FontHeight(font_.get()); }

FontLibrary::FontLibrary(std::filesystem::path file) : file_(std::move(file)) {}

const Font& FontLibrary::at(int nominal_size) {
    auto found = fonts_.find(nominal_size);
    if (found == fonts_.end()) {
        found = fonts_.try_emplace(nominal_size, file_, nominal_size).first;
    }
    return found->second;
}

}  // namespace glimmet
