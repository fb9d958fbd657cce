#pragma once

#include <string>
#include <string_view>

namespace vemo {

// The text with nothing left that a terminal would act on, for messages that
// quote what a user or a file gave: the C0 controls, DEL and the C1 controls
// (U+0080..U+009F) become \u001b and the like, and a byte that is not part
// of well-formed UTF-8 becomes \xNN. Everything else is kept as it is.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace vemo
