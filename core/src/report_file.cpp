#include "vemo/report_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "vemo/messages.h"

namespace vemo {

namespace {

std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

WriteResult Failure(const std::filesystem::path& path, const std::string& reason) {
    return {false, std::string(kMsgReportNotWritten) + PathText(path) + "（" + reason + "）"};
}

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// A new, exclusively created file beside the target.
std::FILE* CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& created,
                                 int& error) {
    std::random_device entropy;
    std::mt19937_64 random(
        (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
    for (int attempt = 0; attempt < 16; ++attempt) {
        created = target;
        created += ".tmp-" + std::to_string(random() % 1000000000000ULL);
#ifdef _WIN32
        std::FILE* file = _wfopen(created.c_str(), L"wbx");
#else
        std::FILE* file = std::fopen(created.c_str(), "wbx");
#endif
        if (file) return file;
        error = errno;
        if (error != EEXIST) return nullptr;
    }
    return nullptr;
}

// A report the user marked read-only is kept, although the rename below could
// replace it; the write permission bits count even for root, who may write
// anything.
bool IsReadOnlyFile(const std::filesystem::path& path) {
    using std::filesystem::perms;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::is_regular_file(status)) return false;
    const perms writable = perms::owner_write | perms::group_write | perms::others_write;
    if ((status.permissions() & writable) == perms::none) return true;
#ifndef _WIN32
    return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
#else
    return false;
#endif
}

}  // namespace

WriteResult WriteReportFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    const std::filesystem::path directory = path.parent_path();
    if (!directory.empty()) {
        std::filesystem::create_directories(directory, ec);
        if (ec) return Failure(directory, ec.message());
    }

    if (IsReadOnlyFile(path)) return Failure(path, ErrnoText(EACCES));

    std::filesystem::path temporary;
    int error = 0;
    std::FILE* file = CreateTemporaryBeside(path, temporary, error);
    if (!file) return Failure(path, ErrnoText(error));

    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fflush(file) == 0 && written;
    if (!written) error = errno;
#ifndef _WIN32
    if (written && ::fsync(fileno(file)) != 0) {
        written = false;
        error = errno;
    }
#endif
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        std::filesystem::remove(temporary, ec);
        return Failure(path, ErrnoText(error));
    }

    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Failure(path, ec.message());
    }
    return {true, {}};
}

}  // namespace vemo
