#include "world_format/shaped_json_reader.h"

#include "world_format/json_locator.h"
#include "world_format/json_reason.h"
#include "world_format/tracked_char.h"
#include "world_format/world_fields.h"
#include "world_format/world_format.h"
#include "world_format/world_limits.h"

#include <algorithm>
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
// A value where one number or text belongs is wrong whatever it holds: it is read
// only as far as the limits on depth and fields could still refuse it first (an
// object of one field more than the most, each with its value), then the reading ends.
constexpr std::size_t most_skipped = 2 * most_fields + most_depth + 1;

// Thrown to end the reading at a wrong value; the tree built so far is kept.
struct CutShort {};

// What an open object or list is in a world, which says what may be in it.
enum class Role { world, player, list, entry, unchecked };

struct Place {
    Role role = Role::unchecked;
    world_fields::Names names;    // of an object
    std::string what;             // as messages name it: "the world", "tree 3"
    const char* entry = nullptr;  // of a list: what its elements are called
};

// What the value under key (or the next element) of the open value must be.
Place place_in(const Place& parent, const std::string& key, std::size_t element) {
    switch (parent.role) {
        case Role::world:
            if (key == "player") {
                return {Role::player, world_fields::player, "player"};
            }
            if (key == "inventory") {
                return {Role::list, {}, "\"inventory\"", "inventory entry"};
            }
            if (key == "trees") {
                return {Role::list, {}, "\"trees\"", "tree"};
            }
            if (key == "blocks") {
                return {Role::list, {}, "\"blocks\"", "block"};
            }
            return {};
        case Role::list: {
            const std::string kind = parent.entry;
            const world_fields::Names names = kind == "tree"    ? world_fields::Names(world_fields::tree)
                                              : kind == "block" ? world_fields::Names(world_fields::block)
                                                                : world_fields::Names(world_fields::inventory_entry);
            return {Role::entry, names, kind + " " + std::to_string(element)};
        }
        default:
            return {};
    }
}

// The library's tree builder, with the shape counted and the names and kinds of
// the world's objects and lists checked as the text is read: the first field no
// world has, a key given twice, or a list where an object belongs (or the other
// way round) ends the reading. A list or object where a single value belongs is
// read but not built: the tree holds null there, which the world's reader names.
class ShapedDom : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    // The true makes the library's builder throw on a syntax error instead of marking the tree as
    // discarded.
    ShapedDom(Json& root, std::string_view text) : Dom(root, true), text_(text), read_(text.data()) {}

    const char** read() { return &read_; }
    // Where the reading stopped, once the world's object closed.
    [[nodiscard]] std::size_t read_so_far() const { return static_cast<std::size_t>(read_ - text_.data()); }

    bool null() { return element() && (skipping() || Dom::null()); }
    bool boolean(bool value) { return element() && (skipping() || Dom::boolean(value)); }
    bool number_integer(number_integer_t value) { return element() && (skipping() || Dom::number_integer(value)); }
    bool number_unsigned(number_unsigned_t value) { return element() && (skipping() || Dom::number_unsigned(value)); }
    bool number_float(number_float_t value, const string_t& text) {
        return element() && (skipping() || Dom::number_float(value, text));
    }
    bool string(string_t& value) { return element() && (skipping() || Dom::string(value)); }
    bool start_object(std::size_t elements) { return open(false) && (skipping() || Dom::start_object(elements)); }
    bool start_array(std::size_t elements) { return open(true) && (skipping() || Dom::start_array(elements)); }
    // Once the world's object closes, the reading stops: the rest is checked apart.
    bool end_object() { return (close() ? Dom::end_object() : true) && !open_.empty(); }
    bool end_array() { return close() ? Dom::end_array() : true; }
    bool key(string_t& value) {
        Open& object = open_.back();
        if (++object.count > most_fields) {
            refuse("an object holds more than " + std::to_string(most_fields) + " fields, more than any in a world");
        }
        if (skipping()) {
            return count_skipped();
        }
        if (object.place.role != Role::unchecked) {
            check_key(object, value);
        }
        object.key = value;
        return Dom::key(value);
    }
    // A number past a double's range: refused as any other wrong value, with its line.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        if constexpr (std::is_same_v<Exception, nlohmann::detail::out_of_range>) {
            refuse("not JSON: " + reason_of(error));
        }
        return Dom::parse_error(position, token, error);
    }

private:
    struct Open {
        bool array = false;
        std::size_t count = 0;
        Place place;
        std::string key;                // the last key of an object
        std::vector<std::string> keys;  // all of them, at most most_fields
        bool skipped = false;           // a single value's place: read, not built
    };

    [[noreturn]] void refuse(const std::string& what) const {
        const auto at = static_cast<std::size_t>(read_ - text_.data());
        throw BadWorld("line " + std::to_string(JsonLocator(text_).line_at(at > 0 ? at - 1 : 0)) + ": " + what);
    }

    [[nodiscard]] bool skipping() const { return !open_.empty() && open_.back().skipped; }

    bool count_skipped() {
        if (++skipped_ > most_skipped) {
            throw CutShort{};
        }
        return true;
    }

    void check_key(Open& object, const std::string& key) const {
        if (std::find(object.keys.begin(), object.keys.end(), key) != object.keys.end()) {
            refuse(shown_name(key) + " is given twice in one object");
        }
        const world_fields::Names names = object.place.names;
        if (std::find(names.begin(), names.end(), key) == names.end()) {
            // A file that does not begin as a world is most likely none.
            if (object.place.role == Role::world && object.keys.empty()) {
                refuse(R"(this is not a Glimmet world: "format" must be "glimmet-world")");
            }
            refuse(object.place.what + ": unknown field " + shown_name(key));
        }
        object.keys.push_back(key);
    }

    bool element() {
        if (!open_.empty() && open_.back().array && ++open_.back().count > most_elements) {
            refuse("a list holds more than " + std::to_string(most_elements) + " elements, more than any in a world");
        }
        return !skipping() || count_skipped();
    }

    bool open(bool array) {
        element();
        if (open_.size() == most_depth) {
            refuse("the values nest more than " + std::to_string(most_depth) + " deep, deeper than any world");
        }
        Open opened{array, 0, {}, {}, {}, skipping()};
        if (open_.empty()) {
            opened.place = {Role::world, world_fields::world, "the world"};
            if (array) {
                refuse("this is not a Glimmet world: the file must hold one JSON object");
            }
        } else if (!opened.skipped) {
            const Open& parent = open_.back();
            opened.place = place_in(parent.place, parent.key, parent.count);
            check_kind(parent, opened);
        }
        open_.push_back(std::move(opened));
        return true;
    }

    void check_kind(const Open& parent, Open& opened) {
        switch (opened.place.role) {
            case Role::player:
            case Role::entry:
                if (opened.array) {
                    refuse(opened.place.what + " must be an object");
                }
                break;
            case Role::list:
                if (!opened.array) {
                    refuse(opened.place.what + " must be a list");
                }
                break;
            default:
                // Under the world, its player and its entries, the rest are single values.
                opened.skipped = parent.place.role != Role::unchecked;
                skipped_ = 0;
        }
    }

    // Whether the library's builder is to hear of the end.
    bool close() {
        const bool skipped = open_.back().skipped;
        open_.pop_back();
        if (skipped && !skipping()) {
            Dom::null();  // the place of the value not built
        }
        return !skipped;
    }

    std::string_view text_;
    const char* read_;
    std::vector<Open> open_;
    std::size_t skipped_ = 0;  // values read in the wrong value being skipped
};

bool is_blank(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// After the world, only blanks: checked at the speed of memory rather than the
// reader's, so that 16 MiB of them after a world, with something at the end,
// cost little. Anything else is refused as the reader would refuse it there.
void refuse_what_follows(std::string_view text, std::size_t end) {
    std::size_t next = end;
    while (next < text.size() && is_blank(text[next])) {
        ++next;
    }
    if (next == text.size()) {
        return;
    }
    // The reader after one value, at what follows: its error is the one it gives after the world.
    const std::string lead = "[] ";
    const std::string rest = lead + std::string(text.substr(next));
    try {
        [[maybe_unused]] const Json never = Json::parse(rest);
    } catch (const Json::parse_error& error) {
        const std::size_t at = next + (error.byte > lead.size() + 1 ? error.byte - lead.size() - 1 : 0);
        std::string reason = reason_of(error);
        const std::string read = "last read: '";
        if (const std::size_t quoted = reason.find(read + lead); quoted != std::string::npos) {
            reason.erase(quoted + read.size(), lead.size());
        }
        throw BadWorld("line " + std::to_string(JsonLocator(text).line_at(at)) + ": not JSON: " + reason);
    }
}

}  // namespace

bool read_shaped_json(std::string_view text, Json& root) {
    ShapedDom dom(root, text);
    // No world's object reaches past this: the reading stops there, whatever the shape.
    const char* const stop =
        text.size() > world_limits::max_world_bytes ? text.data() + world_limits::max_world_bytes : nullptr;
    const TrackedChar first(text.data(), dom.read(), stop);
    const TrackedChar last(text.data() + text.size(), dom.read(), stop);
    try {
        if (!Json::sax_parse(first, last, &dom)) {
            refuse_what_follows(text, dom.read_so_far());
        }
    } catch (const CutShort&) {
        return true;
    } catch (const PastStop&) {
        throw BadWorld("line " + std::to_string(JsonLocator(text).line_at(world_limits::max_world_bytes - 1)) +
                       ": the world's object runs past 2 MiB, larger than any world");
    }
    return false;
}

}  // namespace glimmet
