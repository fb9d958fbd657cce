/*
 * Reads the case file's "project" object into a ProjectBlock and writes it back, both driven by
 * one table, kMembers, that pairs each JSON key with a pointer to the block's string member.
 * Reading refuses any key not in the table before it reads any value, then copies each present
 * text; an absent key leaves that member as it was default-constructed. Writing walks the same
 * table, so the output's key order is the table's order.
 */
#include "case/case_file_project.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "vemo/case_file.h"
#include "vemo/control_escape.h"
#include "vemo/messages.h"

namespace vemo {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    const std::string escaped = EscapeControlCharacters(where + ": " + what);
    throw CaseError(escaped, kCaseMsgProjectHead + escaped);
}

// The members and where the block keeps each. The later ones are written
// only when filled, so that a case without them is written as before.
struct Member {
    const char* key;
    std::string ProjectBlock::*field;
    bool writtenWhenEmpty;
};
// The JSON key "name" fills ProjectBlock::project; the last two members are skipped on writing
// when empty.
constexpr Member kMembers[] = {
    {"name", &ProjectBlock::project, true},      {"member", &ProjectBlock::member, true},
    {"designer", &ProjectBlock::designer, true}, {"checker", &ProjectBlock::checker, true},
    {"date", &ProjectBlock::date, true},         {"reviewer", &ProjectBlock::reviewer, false},
    {"drawing", &ProjectBlock::drawing, false}};

std::string JsonText(const std::string& text) {
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

ProjectBlock ReadProject(const json& project) {
    if (!project.is_object()) {
        Fail("project", "must be an object with name, member, designer, checker, date, reviewer, drawing");
    }
    for (const auto& item : project.items()) {
        const bool known =
            std::any_of(std::begin(kMembers), std::end(kMembers), [&](const Member& m) { return item.key() == m.key; });
        if (!known) Fail("project", "unknown key \"" + item.key() + "\"");
    }
    ProjectBlock block;
    for (const Member& m : kMembers) {
        const auto it = project.find(m.key);
        if (it == project.end()) continue;
        // The path joins "project." and the key, so a bad date is reported as "project.date".
        if (!it->is_string()) Fail(std::string("project.") + m.key, "must be a text, as typed");
        block.*m.field = it->get<std::string>();
    }
    return block;
}

std::string ProjectText(const ProjectBlock& project) {
    std::string out = "{";
    for (const Member& m : kMembers) {
        if (!m.writtenWhenEmpty && (project.*m.field).empty()) continue;
        // Anything beyond the opening brace means a member has already been written, so the
        // separator goes before every member but the first, even when the optional ones are
        // skipped.
        if (out.size() > 1) out += ", ";
        out += std::string("\"") + m.key + "\": " + JsonText(project.*m.field);
    }
    out += "}";
    return out;
}

}  // namespace vemo
