#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmet {

// Finds where things lie in JSON text that has already parsed, by walking it
// again with the library's reader as far as the value: the line of the value at a path.
class JsonLocator {
public:
    explicit JsonLocator(std::string_view text) : text_(text) {}

    // Path: object keys, and array indices in decimal. 0 when there is no such value.
    [[nodiscard]] int line_of(const std::vector<std::string>& path) const;

    // 1-based line of the byte at offset.
    [[nodiscard]] int line_at(std::size_t offset) const;

private:
    std::string_view text_;
};

}  // namespace glimmet
