#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vemo/case_file.h"

// What every part of the case file reader shares: failing with where and
// what, and refusing keys it does not know.

namespace vemo::case_json {

using nlohmann::json;

[[noreturn]] inline void Fail(const std::string& where, const std::string& what) {
    throw CaseError(where + ": " + what);
}

inline void RejectUnknownKeys(const json& object, const std::string& where,
                              std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || item.key() == k;
        if (!found) Fail(where, "unknown key \"" + item.key() + "\"");
    }
}

}  // namespace vemo::case_json
