#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vemo/case_file.h"
#include "vemo/control_escape.h"
#include "vemo/messages.h"

// How the reader of a case file's "check" member fails, with where and what,
// and refuses keys it does not know.

namespace vemo::case_json {

using nlohmann::json;

// Every message quotes the file's own text here and there (a key, a
// coordinate, what the JSON parser last read); none may carry a control
// character to the terminal that shows it.
[[noreturn]] inline void Throw(const std::string& message) {
    const std::string escaped = EscapeControlCharacters(message);
    throw CaseError(escaped, kCaseMsgCheckHead + escaped);
}

[[noreturn]] inline void Fail(const std::string& where, const std::string& what) { Throw(where + ": " + what); }

inline void RejectUnknownKeys(const json& object, const std::string& where,
                              std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || item.key() == k;
        if (!found) Fail(where, "unknown key \"" + item.key() + "\"");
    }
}

}  // namespace vemo::case_json
