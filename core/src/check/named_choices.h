#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// A choice's stable key and its Chinese text, looked up either way.

namespace vemo {

template <typename Enum>
struct Named {
    Enum value;
    const char* key;
    const char* text;
};

template <typename Enum, std::size_t N>
const Named<Enum>* Find(const Named<Enum> (&names)[N], Enum value) {
    for (const Named<Enum>& n : names) {
        if (n.value == value) return &n;
    }
    return nullptr;
}

template <typename Enum, std::size_t N>
const char* KeyOf(const Named<Enum> (&names)[N], Enum value) {
    const Named<Enum>* n = Find(names, value);
    return n ? n->key : "";
}

template <typename Enum, std::size_t N>
const char* TextOf(const Named<Enum> (&names)[N], Enum value) {
    const Named<Enum>* n = Find(names, value);
    return n ? n->text : "";
}

template <typename Enum, std::size_t N>
std::optional<Enum> FromKey(const Named<Enum> (&names)[N], std::string_view key) {
    for (const Named<Enum>& n : names) {
        if (key == n.key) return n.value;
    }
    return std::nullopt;
}

}  // namespace vemo
