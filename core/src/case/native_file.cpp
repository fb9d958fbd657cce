/*
 * Platform wrappers for file work: paths to and from UTF-8, opening for appending or exclusive
 * creation, flushing to storage, replacing one file with another, and describing an error. Each
 * function has a Windows branch on wide-character calls and a POSIX branch on the C library.
 */
#include "vemo/native_file.h"

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vemo {

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view text) {
#ifdef _WIN32
    // Built from u8string so the bytes are read as UTF-8, not in the ANSI code page.
    return fs::path(std::u8string(text.begin(), text.end()));
#else
    return fs::path(std::string(text));
#endif
}

std::string PathToUtf8(const fs::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    // The native bytes are returned as they are.
    return path.native();
#endif
}

// Append opens or creates for appending; the other mode creates the file and returns nullptr if it
// already exists.
std::FILE* OpenFileForWriting(const fs::path& path, OpenForWriting how) {
#ifdef _WIN32
    // The C runtime of mingw (msvcrt) knows no "x" mode, so the exclusive
    // creation goes through _wopen.
    if (how == OpenForWriting::Append) return _wfopen(path.c_str(), L"ab");
    const int descriptor = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) return nullptr;
    std::FILE* file = _fdopen(descriptor, "wb");
    // The descriptor is closed, and errno is restored afterwards so the caller still reads the
    // _fdopen failure.
    if (!file) {
        const int error = errno;
        _close(descriptor);
        errno = error;
    }
    return file;
#else
    return std::fopen(path.c_str(), how == OpenForWriting::Append ? "ab" : "wbx");
#endif
}

// Returns 0 or the errno of the first failing step; fflush only empties the stdio buffer, and
// fsync or _commit then asks the system to write it out.
int FlushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) return errno;
#ifdef _WIN32
    if (_commit(_fileno(file)) != 0) return errno;
#else
    if (::fsync(fileno(file)) != 0) return errno;
#endif
    return 0;
}

// Overwrites an existing target; an empty error_code means success.
std::error_code ReplaceFileWith(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
    if (std::rename(from.c_str(), to.c_str()) == 0) return {};
    return std::error_code(errno, std::generic_category());
#endif
}

std::string ErrorText(const std::error_code& error) {
#ifdef _WIN32
    // The system's own text in the user's language, as UTF-16, then UTF-8;
    // the C library's narrow text would be in the ANSI code page.
    if (error.category() == std::system_category()) {
        wchar_t* text = nullptr;
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
            static_cast<DWORD>(error.value()), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        if (length > 0) {
            std::wstring wide(text, length);
            LocalFree(text);
            // FormatMessageW ends its text with a line break, which is trimmed here.
            while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
                wide.pop_back();
            return PathToUtf8(fs::path(wide));
        }
    }
#endif
    // Other categories, or a FormatMessageW failure, fall back to the library's message.
    return error.message();
}

}  // namespace vemo
