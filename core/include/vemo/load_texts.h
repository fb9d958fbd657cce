#pragma once

#include <string>

namespace vemo {

// The three load fields exactly as typed (UTF-8, not trimmed): N and V in
// kN, M in kN*m.
struct LoadTexts {
    std::string n;
    std::string v;
    std::string m;
    friend bool operator==(const LoadTexts&, const LoadTexts&) = default;
};

}  // namespace vemo
