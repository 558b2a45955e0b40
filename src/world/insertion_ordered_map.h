/*
 * Keeps entries in a vector, which sets the iteration order, beside a hash index from key to
 * vector position. Lookups go through the index and then into the vector. Each insertion or
 * erasure must change both, or a key would lead to the wrong entry.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace glimmet {

// A map that keeps its entries in insertion order; assigning to an existing key
// replaces the value in place, keeping the entry where it was.
template <typename Key, typename Value>
class InsertionOrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    // Points into the vector, so a later insertion or erasure can leave the pointer dangling.
    Value* find(const Key& key) {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    const Value* find(const Key& key) const {
        const auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    [[nodiscard]] bool contains(const Key& key) const { return index_.contains(key); }

    Value& insert_or_assign(const Key& key, Value value) {
        if (Value* existing = find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        // The size before the append is the new entry's position, so this has to come first.
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return entries_.back().second;
    }

    // The value under key, created from Value{} at the end when missing.
    Value& operator[](const Key& key) {
        if (Value* existing = find(key)) {
            return *existing;
        }
        return insert_or_assign(key, Value{});
    }

    bool erase(const Key& key) {
        const auto found = index_.find(key);
        if (found == index_.end()) {
            return false;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found->second));
        index_.erase(found);
        // Entries behind the gap moved down by one: erasing b from a, b, c leaves c's index at 2
        // until this loop sets it to 1.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            index_[entries_[i].first] = i;
        }
        return true;
    }

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    // Mutable iterators expose the keys too; changing one would leave the index under the old key.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<Key, std::size_t> index_;
};

}  // namespace glimmet
