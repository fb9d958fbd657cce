#pragma once

#include <string>
#include <string_view>

namespace vemo {

// A refused joint's page among the reports of a building's joints, GBK HTML
// as the reports are: the joint (UTF-8), that it was not run and has no
// result, and why (the refusal, UTF-8); no number of a result.
std::string RefusedJointReport(std::string_view joint, std::string_view refusal);

}  // namespace vemo
