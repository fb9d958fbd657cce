// The joints a run takes: a force table's against one design, or whole case files.

#include "vemo/batch.h"
#include "vemo/batch_messages.h"
#include "vemo/capacity_check.h"
#include "vemo/case_file.h"
#include "vemo/messages.h"

namespace vemo {

std::string JointRefusal(const std::string& joint, const std::string& why) {
    return kMsgJointHead + joint + kMsgJointTail + why;
}

std::optional<std::string> CheckJointDesign(const CalcCase& design) {
    if (!IsEmptyRow(design.loads) || !design.combinations.empty() || !design.loadCases.empty()) {
        return std::string(kMsgDesignHasLoads);
    }
    if (design.bolts.size() == 0) return std::string(kMsgNoBolts);
    if (design.check) return ValidateCapacityCheck(*design.check, design.kind);
    return std::nullopt;
}

BatchJointInput ForceTableJoint(const CalcCase& design, const ForceTable& table, std::size_t index) {
    BatchJointInput input;
    ForceJoint joint = table.Joint(index);
    input.joint = std::move(joint.name);
    input.rows = table.jointLineCount(index);
    if (!joint.error.empty()) {
        input.refusal = std::move(joint.error);
        return input;
    }
    input.calcCase = design;
    input.calcCase.combinations = std::move(joint.rows);
    input.calcCase.project.member = input.joint;
    return input;
}

BatchJointInput CaseFileJoint(std::string joint, std::string_view json) {
    BatchJointInput input;
    input.joint = std::move(joint);
    try {
        std::vector<LenientNumber> lenient;
        input.calcCase = ParseCase(json, &lenient);
        // A run of many joints is read by no one line by line: a text read
        // by its leading number refuses the joint rather than warn of it.
        if (!lenient.empty()) {
            const LenientNumber& first = lenient.front();
            input.refusal =
                JointRefusal(input.joint, first.field + kMsgFieldNotNumber + first.text + kMsgJointTextNotNumberTail);
            return input;
        }
    } catch (const CaseError& e) {
        input.refusal = JointRefusal(input.joint, e.message());
        return input;
    }
    const CalcCase& c = input.calcCase;
    input.rows = !c.loadCases.empty()      ? static_cast<int>(c.loadCases.size())
                 : !c.combinations.empty() ? static_cast<int>(c.combinations.size())
                                           : 1;
    return input;
}

}  // namespace vemo
