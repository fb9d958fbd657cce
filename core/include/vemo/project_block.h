#pragma once

#include <string>

namespace vemo {

// What a 计算书 says it belongs to and who signs it, each as typed (UTF-8).
// Every field is optional; a block with every field empty adds nothing to a
// report or a case file.
struct ProjectBlock {
    std::string project;   // 工程名称
    std::string member;    // 节点/构件编号
    std::string designer;  // 设计
    std::string checker;   // 校对
    std::string date;      // 日期
    std::string reviewer;  // 审核
    std::string drawing;   // 图号

    bool empty() const {
        return project.empty() && member.empty() && designer.empty() && checker.empty() && date.empty() &&
               reviewer.empty() && drawing.empty();
    }
    friend bool operator==(const ProjectBlock&, const ProjectBlock&) = default;
};

}  // namespace vemo
