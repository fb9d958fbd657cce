#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vemo {

// The report file's name inside the front end's per-user cache directory.
inline constexpr const char* kReportFileName = "quenby.htm";

struct WriteResult {
    bool ok = false;
    std::string error;  // UTF-8: the path and the system's reason
};

// Replaces the file at path by exactly these bytes, atomically: the bytes go
// to a new file beside it, which is then renamed over the old one, so a crash
// never leaves half a report and a link planted at path is replaced, never
// written through. Creates the directory as needed. A former report marked
// read-only is not replaced: that is a failure.
WriteResult WriteReportFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vemo
