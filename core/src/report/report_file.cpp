#include "vemo/report_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <signal.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include "vemo/messages.h"
#include "vemo/native_file.h"

namespace vemo {

namespace {

namespace fs = std::filesystem;

WriteResult Failure(const fs::path& path, const std::string& reason) {
    return {false, std::string(kMsgReportNotWritten) + PathToUtf8(path) + "（" + reason + "）"};
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// How the report reaches what stands at the path.
enum class Target {
    Replace,    // a regular file, a planted link, or nothing yet: a new file is renamed over it
    WriteInto,  // a device, a pipe or one of the caller's open streams: the bytes go into it
    Directory,
    BlockDevice,
};

// Whether following the link at path passes a link of /proc, such as
// /dev/stdout -> /proc/self/fd/1: that names a stream the caller holds open,
// whatever it leads to, and is never a name to replace.
bool LeadsThroughProc([[maybe_unused]] const fs::path& path) {
#ifdef __linux__
    fs::path hop = path;
    for (int links = 0; links < 40; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(hop, ec))) return false;
        const fs::path directory = hop.has_parent_path() ? hop.parent_path() : fs::path(".");
        struct statfs fileSystem {};
        if (::statfs(directory.c_str(), &fileSystem) == 0 && fileSystem.f_type == PROC_SUPER_MAGIC) return true;
        const fs::path next = fs::read_symlink(hop, ec);
        if (ec) return false;
        hop = next.is_absolute() ? next : directory / next;
    }
#endif
    return false;
}

bool IsStream(const fs::file_status& status) {
    return fs::is_character_file(status) || fs::is_fifo(status) || fs::is_socket(status);
}

Target Classify(const fs::path& path) {
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(path, ec);
    if (fs::is_directory(own)) return Target::Directory;
    if (fs::is_block_file(own)) return Target::BlockDevice;
    if (IsStream(own)) return Target::WriteInto;
    if (!fs::is_symlink(own)) return Target::Replace;

    if (LeadsThroughProc(path)) return Target::WriteInto;
    const fs::file_status reached = fs::status(path, ec);
    if (IsStream(reached)) return Target::WriteInto;
    if (fs::is_block_file(reached)) return Target::BlockDevice;
    return Target::Replace;  // a link to a file, a directory or nothing is replaced, never written through
}

#ifndef _WIN32
// Keeps SIGPIPE from ending the process while the bytes go into a pipe whose
// reader has gone: the write fails with EPIPE instead.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &former_);
    }
    ~SigpipeHeld() {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{0, 0};
            sigtimedwait(&pipeSignal_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &former_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    sigset_t pipeSignal_;
    sigset_t former_;
    bool wasPending_ = false;
};
#endif

// Writes the bytes and closes the file; the errno of the first failure, or 0.
int WriteAndClose(std::FILE* file, std::string_view bytes) {
    int error = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0) error = errno;
    if (std::fclose(file) != 0 && error == 0) error = errno;
    return error;
}

WriteResult WriteIntoStream(const fs::path& path, std::string_view bytes) {
#ifndef _WIN32
    const SigpipeHeld held;
#endif
    // Appending, so that a stream the shell opened with >> keeps what it had;
    // a device or a pipe has no end to truncate.
    std::FILE* file = OpenFileForWriting(path, OpenForWriting::Append);
    if (!file) return Failure(path, ErrnoText(errno));
    const int error = WriteAndClose(file, bytes);
    if (error != 0) return Failure(path, ErrnoText(error));
    return {true, {}};
}

// A new, exclusively created file beside the target. Its name is short and
// independent of the target's, so that a target of the longest name the file
// system allows still has room for it.
std::FILE* CreateTemporaryBeside(const fs::path& target, fs::path& created, int& error) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::mt19937_64 random((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = ".vemo-";
        for (int i = 0; i < 8; ++i) name += kLetters[pick(random)];
        created = target.parent_path() / name;
        std::FILE* file = OpenFileForWriting(created, OpenForWriting::CreateNew);
        if (file) return file;
        error = errno;
        if (error != EEXIST) return nullptr;
    }
    return nullptr;
}

// A report the user marked read-only is kept, although the rename below could
// replace it; the write permission bits count even for root, who may write
// anything.
bool IsReadOnlyFile(const fs::path& path) {
    using fs::perms;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    const perms writable = perms::owner_write | perms::group_write | perms::others_write;
    if ((status.permissions() & writable) == perms::none) return true;
#ifndef _WIN32
    return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
#else
    return false;
#endif
}

}  // namespace

WriteResult WriteReportFile(const fs::path& path, std::string_view bytes) {
    switch (Classify(path)) {
        case Target::Directory:
            return Failure(path, ErrnoText(EISDIR));
        case Target::BlockDevice:
            return Failure(path, kMsgReasonBlockDevice);
        case Target::WriteInto:
            return WriteIntoStream(path, bytes);
        case Target::Replace:
            break;
    }
    ReplacingFile file = ReplacingFile::Open(path);
    file.Append(bytes);
    return file.Commit();
}

ReplacingFile ReplacingFile::Open(const fs::path& path) {
    ReplacingFile opened;
    opened.path_ = path;
    std::error_code ec;
    const fs::path directory = path.parent_path();
    if (!directory.empty()) {
        fs::create_directories(directory, ec);
        if (ec) {
            opened.error_ = Failure(directory, ErrorText(ec)).error;
            return opened;
        }
    }
    if (fs::is_directory(fs::symlink_status(path, ec))) {
        opened.Fail(EISDIR);
        return opened;
    }
    if (IsReadOnlyFile(path)) {
        opened.Fail(EACCES);
        return opened;
    }
    int error = 0;
    opened.file_ = CreateTemporaryBeside(path, opened.temporary_, error);
    if (!opened.file_) opened.Fail(error);
    return opened;
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::move(other.temporary_)),
      file_(std::exchange(other.file_, nullptr)),
      error_(std::move(other.error_)) {}

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Fail(int error) {
    if (error_.empty()) error_ = Failure(path_, ErrnoText(error)).error;
    Discard();
    return false;
}

void ReplacingFile::Discard() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ignored;
    fs::remove(temporary_, ignored);
}

bool ReplacingFile::Append(std::string_view bytes) {
    if (!file_) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return Fail(errno);
    return true;
}

WriteResult ReplacingFile::Commit() {
    if (!file_) return {false, error_};
    int error = 0;
    if (std::fflush(file_) != 0) error = errno;
    if (error == 0) error = FlushToDisk(file_);
    const int closed = std::fclose(file_) == 0 ? 0 : errno;
    file_ = nullptr;
    if (error == 0) error = closed;
    std::error_code ignored;
    if (error != 0) {
        fs::remove(temporary_, ignored);
        error_ = Failure(path_, ErrnoText(error)).error;
        return {false, error_};
    }
    if (const std::error_code ec = ReplaceFileWith(temporary_, path_)) {
        fs::remove(temporary_, ignored);
        error_ = Failure(path_, ErrorText(ec)).error;
        return {false, error_};
    }
    return {true, {}};
}

}  // namespace vemo
