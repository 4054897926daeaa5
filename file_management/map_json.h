#pragma once
// The one map form of stored documents: a JSON array of {"key": name,
// "value": value} objects in the map's order. Keys are speaker-model
// constants written by name and resolved back through the document's profile.

#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/dictionary.h"
#include "device/profile/name_json.h"

namespace zov {

template <class K, class V> nlohmann::json map_to_json(const dictionary<K, V>& map);
template <class K, class V> void map_from_json(const nlohmann::json& j, dictionary<K, V>& map);

namespace map_json_detail {

template <class T> struct is_dictionary : std::false_type {};
template <class K, class V> struct is_dictionary<dictionary<K, V>> : std::true_type {};

inline void name_from_json(const nlohmann::json& j, const speaker_profile*& key) {
    key = speaker_profile_from_json(j);
}
inline void name_from_json(const nlohmann::json& j, const speaker*& key) {
    key = speaker_from_json(j);
}
inline void name_from_json(const nlohmann::json& j, const speaker_combination*& key) {
    key = speaker_combination_from_json(j);
}
inline void name_from_json(const nlohmann::json& j, const measurement_position*& key) {
    key = measurement_position_from_json(j);
}

template <class V> nlohmann::json value_to_json(const V& value) {
    if constexpr (is_dictionary<V>::value)
        return map_to_json(value);
    else if constexpr (std::is_pointer_v<V>)
        return name_to_json(value);
    else
        return nlohmann::json(value);
}

template <class V> void value_from_json(const nlohmann::json& j, V& value) {
    if constexpr (is_dictionary<V>::value)
        map_from_json(j, value);
    else if constexpr (std::is_pointer_v<V>)
        name_from_json(j, value);
    else
        j.get_to(value);
}

} // namespace map_json_detail

template <class K, class V> nlohmann::json map_to_json(const dictionary<K, V>& map) {
    auto array = nlohmann::json::array();
    for (const auto& [key, value] : map)
        array.push_back({{"key", name_to_json(key)}, {"value", map_json_detail::value_to_json(value)}});
    return array;
}

// Walks the value as the JSON library iterates it (null gives no element);
// the first entry of a key wins. Replaces `map` only when the whole read succeeded.
template <class K, class V> void map_from_json(const nlohmann::json& j, dictionary<K, V>& map) {
    dictionary<K, V> read;
    for (const auto& element : j) {
        K key{};
        map_json_detail::name_from_json(element.at("key"), key);
        V value{};
        map_json_detail::value_from_json(element.at("value"), value);
        if (!read.contains(key))
            read.items.emplace_back(key, std::move(value));
    }
    map = std::move(read);
}

} // namespace zov
