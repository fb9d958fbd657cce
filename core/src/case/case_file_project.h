#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "vemo/project_block.h"

// The case file's project block:
//   "project": {"name": "某办公楼", "member": "GJ-1", "designer": "张工",
//               "checker": "李工", "date": "2026-12-17"}
// (工程名称, 节点/构件编号, 设计, 校对, 日期), each a text as typed; a member
// left out is "".

namespace vemo {

// Throws CaseError naming the member ("project.date: must be a text").
ProjectBlock ReadProject(const nlohmann::json& project);

// What ReadProject reads back to the same block: every member, on one line.
std::string ProjectText(const ProjectBlock& project);

}  // namespace vemo
