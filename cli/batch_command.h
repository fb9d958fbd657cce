#pragma once

#include <string>
#include <vector>

namespace vemo::cli {

// vemo-calc batch …: the arguments after "batch"; gives the exit status.
int RunBatchCommand(const std::vector<std::string>& args);

}  // namespace vemo::cli
