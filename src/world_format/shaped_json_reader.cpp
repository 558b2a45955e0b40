#include "world_format/shaped_json_reader.h"

#include "world_format/json_locator.h"
#include "world_format/json_reason.h"
#include "world_format/tracked_char.h"
#include "world_format/world_format.h"
#include "world_format/world_limits.h"

#include <string>
#include <type_traits>
#include <vector>

namespace glimmet {

namespace {

using Json = nlohmann::ordered_json;

// A world nests three deep (the world, its lists, their entries); one more level
// lets a wrong value be named by the field it is in. Its objects have at most 7
// fields; the limits leave room for a few unknown ones to be named too.
constexpr std::size_t most_depth = 4;
constexpr std::size_t most_fields = 16;
constexpr std::size_t most_elements = world_limits::max_blocks + 1;

// The library's tree builder, with the shape counted as the text is read.
class ShapedDom : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    ShapedDom(Json& root, std::string_view text) : Dom(root, true), text_(text), read_(text.data()) {}

    const char** read() { return &read_; }

    bool null() { return element() && Dom::null(); }
    bool boolean(bool value) { return element() && Dom::boolean(value); }
    bool number_integer(number_integer_t value) { return element() && Dom::number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return element() && Dom::number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) {
        return element() && Dom::number_float(value, text);
    }
    bool string(string_t& value) { return element() && Dom::string(value); }
    bool start_object(std::size_t elements) { return open(false) && Dom::start_object(elements); }
    bool start_array(std::size_t elements) { return open(true) && Dom::start_array(elements); }
    bool end_object() {
        open_.pop_back();
        return Dom::end_object();
    }
    bool end_array() {
        open_.pop_back();
        return Dom::end_array();
    }
    // A number past a double's range: refused as any other wrong value, with its line.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        if constexpr (std::is_same_v<Exception, nlohmann::detail::out_of_range>) {
            refuse("not JSON: " + reason_of(error));
        }
        return Dom::parse_error(position, token, error);
    }
    bool key(string_t& value) {
        if (++open_.back().count > most_fields) {
            refuse("an object holds more than " + std::to_string(most_fields) + " fields, more than any in a world");
        }
        return Dom::key(value);
    }

private:
    struct Open {
        bool array = false;
        std::size_t count = 0;
    };

    [[noreturn]] void refuse(const std::string& what) const {
        const auto at = static_cast<std::size_t>(read_ - text_.data());
        throw BadWorld("line " + std::to_string(JsonLocator(text_).line_at(at > 0 ? at - 1 : 0)) + ": " + what);
    }

    bool element() {
        if (!open_.empty() && open_.back().array && ++open_.back().count > most_elements) {
            refuse("a list holds more than " + std::to_string(most_elements) + " elements, more than any in a world");
        }
        return true;
    }

    bool open(bool array) {
        element();
        if (open_.size() == most_depth) {
            refuse("the values nest more than " + std::to_string(most_depth) + " deep, deeper than any world");
        }
        open_.push_back({array, 0});
        return true;
    }

    std::string_view text_;
    const char* read_;
    std::vector<Open> open_;
};

}  // namespace

Json read_shaped_json(std::string_view text) {
    Json root;
    ShapedDom dom(root, text);
    const TrackedChar first(text.data(), dom.read());
    const TrackedChar last(text.data() + text.size(), dom.read());
    Json::sax_parse(first, last, &dom);
    return root;
}

}  // namespace glimmet
