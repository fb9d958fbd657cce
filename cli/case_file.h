#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "bolt_group_state.h"
#include "report_frame.h"

namespace vemo::cli {

// A calculation case as the command line reads it from JSON.
struct CalcCase {
    BoltGroupState state;
    LoadTexts loads;
};

// A case file that is not valid; what() names what is wrong and where.
class CaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

CalcCase ParseCase(std::string_view json);

}  // namespace vemo::cli
