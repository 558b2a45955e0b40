/*
 * Finds the line of a value by parsing the text a second time with event callbacks, without
 * building a document. The parser reads through TrackedChar iterators tied to the walker's read
 * position, while the walker keeps a stack of open containers and compares it with the wanted path
 * as each value starts. The first match ends the parse, and its byte offset becomes a line by
 * counting the newlines before it.
 */
#include "world_format/json_locator.h"

#include "world_format/tracked_char.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace glimmet {

namespace {

using Json = nlohmann::ordered_json;

class Walker : public nlohmann::json_sax<Json> {
public:
    Walker(std::string_view text, const std::vector<std::string>* target)
        : text_(text), read_(text.data()), target_(target) {}

    bool null() override { return scalar(); }
    bool boolean(bool /*value*/) override { return scalar(); }
    bool number_integer(number_integer_t /*value*/) override { return scalar(); }
    bool number_unsigned(number_unsigned_t /*value*/) override { return scalar(); }
    bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return scalar(); }
    bool string(string_t& /*value*/) override { return scalar(); }
    bool binary(binary_t& /*value*/) override { return scalar(); }
    bool start_object(std::size_t /*elements*/) override { return open(false); }
    bool start_array(std::size_t /*elements*/) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& value) override {
        // Set before the member's value arrives, so at_target already sees its name in the path.
        frames_.back().key = value;
        return true;
    }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        return false;
    }

    const char** read() { return &read_; }
    [[nodiscard]] std::optional<std::size_t> found() const { return found_; }

private:
    // One open container: index counts in an array, key names the member in an object. For the
    // path trees, 1, x the stack holds key trees, index 1 and key x when the wanted value starts.
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
    };

    // Offset of the last character read: the token's last, or the one character
    // that ends a number, which lies on the number's line (a newline ending it
    // counts only for the characters after it).
    [[nodiscard]] std::size_t last_token() const {
        const auto read = static_cast<std::size_t>(read_ - text_.data());
        return read > 0 ? read - 1 : 0;
    }

    [[nodiscard]] bool at_target() const {
        // An empty path matches the root value, which starts while no container is open.
        if (target_ == nullptr || found_ || frames_.size() != target_->size()) {
            return false;
        }
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            if ((frame.array ? std::to_string(frame.index) : frame.key) != (*target_)[i]) {
                return false;
            }
        }
        return true;
    }

    // False once the value is found: the walk ends there.
    bool value_starts() {
        if (at_target()) {
            found_ = last_token();
        }
        return !found_;
    }
    void value_ends() {
        if (!frames_.empty() && frames_.back().array) {
            ++frames_.back().index;
        }
    }
    bool scalar() {
        if (!value_starts()) {
            return false;
        }
        value_ends();
        return true;
    }
    bool open(bool array) {
        // Tested before the push, so a container matches the path that leads to it, at its opening
        // bracket.
        if (!value_starts()) {
            return false;
        }
        frames_.push_back({array, 0, {}});
        return true;
    }
    bool close() {
        // Popped first, so that the index goes up in the parent array and not in the one that
        // ends.
        frames_.pop_back();
        value_ends();
        return true;
    }

    std::string_view text_;
    const char* read_;
    const std::vector<std::string>* target_;
    std::vector<Frame> frames_;
    std::optional<std::size_t> found_;
};

void walk(std::string_view text, Walker& walker) {
    const TrackedChar first(text.data(), walker.read());
    const TrackedChar last(text.data() + text.size(), walker.read());
    Json::sax_parse(first, last, &walker);
}

}  // namespace

int JsonLocator::line_of(const std::vector<std::string>& path) const {
    Walker walker(text_, &path);
    walk(text_, walker);
    // Lines start at 1, so 0 can't be mistaken for one.
    return walker.found() ? line_at(*walker.found()) : 0;
}

int JsonLocator::line_at(std::size_t offset) const {
    const std::string_view before = text_.substr(0, std::min(offset, text_.size()));
    return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

}  // namespace glimmet
