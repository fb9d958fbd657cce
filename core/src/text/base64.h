#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64 (RFC 4648, with padding), for the images a report carries as data URIs.

namespace vemo {

std::string EncodeBase64(std::string_view bytes);
// nullopt for a text that is not base64 with its padding.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace vemo
