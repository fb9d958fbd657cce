#pragma once

#include <cstdio>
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

// Puts exactly these bytes where path points; what that means depends on
// what stands there:
// - a regular file, nothing yet, or a link to a file, a directory or nothing
//   (a link planted at path): replaced atomically. The bytes go to a new file
//   beside it (a short name of its own, so a name of NAME_MAX bytes works),
//   which is then renamed over path, so a crash never leaves half a report
//   and a link is replaced, never written through. Creates the directory as
//   needed. A former report marked read-only is not replaced: that is a
//   failure.
// - a character device, a FIFO or a socket, directly or through links
//   (/dev/null, /dev/tty), and any link that leads through /proc to a stream
//   the caller holds open (/dev/stdout, /dev/fd/3), whatever that stream is:
//   the bytes are written into it, appended, and nothing is created or
//   replaced. A pipe whose reader has gone is a failure (EPIPE), never a
//   signal; opening a FIFO waits for its reader, as a shell's > does. A
//   socket cannot be opened as a file: that is a failure.
// - a directory or a block device: a failure, and it is left alone.
// A failure names the path and the system's reason.
WriteResult WriteReportFile(const std::filesystem::path& path, std::string_view bytes);

// A file written piece by piece and put in place in one step, for an output
// too long to be held whole (the summary of thousands of joints): Open makes
// the new file beside path as WriteReportFile does for a regular file (and
// fails on a directory or a former file marked read-only), Append writes to
// it, Commit puts it on disk and renames it over path. Dropped without a
// Commit, the new file is removed and path is left as it was.
class ReplacingFile {
public:
    static ReplacingFile Open(const std::filesystem::path& path);
    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ReplacingFile(const ReplacingFile&) = delete;
    ~ReplacingFile();

    // Empty while every step so far succeeded; else the path and the reason.
    const std::string& error() const { return error_; }
    bool Append(std::string_view bytes);
    WriteResult Commit();

private:
    ReplacingFile() = default;
    bool Fail(int error);
    void Discard();
    std::filesystem::path path_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    std::string error_;
};

}  // namespace vemo
