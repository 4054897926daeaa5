#pragma once
// A small associative container in insertion order with linear lookup. Keys
// are mostly pointers to the speaker-model constants. Entries live in a deque,
// so appending never moves an entry that someone holds by address.

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zov {

template <class K, class V> struct dictionary {
    using value_type = std::pair<K, V>;
    using container_type = std::deque<value_type>;
    using iterator = typename container_type::iterator;
    using const_iterator = typename container_type::const_iterator;

    container_type items;

    // Same entries in the same order.
    friend bool operator==(const dictionary&, const dictionary&) = default;

    iterator begin() { return items.begin(); }
    iterator end() { return items.end(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    void clear() { items.clear(); }

    iterator find(const K& key) {
        return std::find_if(items.begin(), items.end(), [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(items.begin(), items.end(), [&](const value_type& e) { return e.first == key; });
    }

    bool contains(const K& key) const { return find(key) != end(); }

    V* try_get(const K& key) {
        const auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    const V* try_get(const K& key) const {
        const auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }

    V& at(const K& key) {
        if (V* v = try_get(key)) {
            return *v;
        }
        throw std::out_of_range("container does not have an element with the specified key");
    }
    const V& at(const K& key) const {
        if (const V* v = try_get(key)) {
            return *v;
        }
        throw std::out_of_range("container does not have an element with the specified key");
    }

    // Appends (key, V{}) when the key is absent.
    V& operator[](const K& key) {
        if (V* v = try_get(key)) {
            return *v;
        }
        return items.emplace_back(key, V{}).second;
    }

    // Replaces the value of a present key in place, else appends.
    template <class U> V& insert_or_assign(const K& key, U&& value) {
        if (V* v = try_get(key)) {
            *v = std::forward<U>(value);
            return *v;
        }
        return items.emplace_back(key, std::forward<U>(value)).second;
    }

    // Removes the key's entry; the others keep their order. Returns whether one was removed.
    bool erase(const K& key) {
        const auto it = find(key);
        if (it == end()) {
            return false;
        }
        items.erase(it);
        return true;
    }

    // Removes every entry for which pred(key, value) holds; returns how many.
    template <class Pred> size_t erase_if(Pred pred) {
        const auto old_size = items.size();
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const value_type& e) { return pred(e.first, e.second); }),
                    items.end());
        return old_size - items.size();
    }

    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(items.size());
        for (const auto& e : items) {
            result.push_back(e.first);
        }
        return result;
    }

    // The keys whose value is true, in order.
    std::vector<K> selected_keys() const requires std::is_same_v<V, bool> {
        std::vector<K> result;
        for (const auto& e : items) {
            if (e.second) {
                result.push_back(e.first);
            }
        }
        return result;
    }
};

// The value under key1 then key2 of a dictionary of dictionaries, or null.
template <class K1, class K2, class V>
V* find_nested_value(dictionary<K1, dictionary<K2, V>>& outer, const K1& key1, const K2& key2) {
    auto* inner = outer.try_get(key1);
    return inner == nullptr ? nullptr : inner->try_get(key2);
}

template <class K1, class K2, class V>
const V* find_nested_value(const dictionary<K1, dictionary<K2, V>>& outer, const K1& key1, const K2& key2) {
    const auto* inner = outer.try_get(key1);
    return inner == nullptr ? nullptr : inner->try_get(key2);
}

} // namespace zov
