/*
 * Keeps text UTF-8 inside the program while meeting Windows' UTF-16 command line and console; on
 * other systems each function is just the plain argv copy or stream write. Utf8Arguments rebuilds
 * the arguments from the wide command line and falls back to argv. UseBinaryStandardStreams turns
 * off text-mode translation on the three standard streams. WriteText sends text to a console as
 * UTF-16 and to anything else as raw bytes through the C++ stream. StreamOf picks std::cout or
 * std::cerr, so both paths agree on the stream.
 */
#include "console.h"

#include <iostream>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs:
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#endif

namespace vemo::cli {

namespace {

std::ostream& StreamOf(Stream stream) { return stream == Stream::Output ? std::cout : std::cerr; }

#ifdef _WIN32
std::string Utf8FromWide(const wchar_t* text) {
    // With length -1 the size counts the terminating NUL, so 0 (failure) and 1 (only the NUL) both
    // give an empty string. For example, L"ab" gives size 3, and the buffer holds "ab\0" until
    // pop_back.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating NUL
    return utf8;
}

std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    // Because an explicit length is passed, no NUL is counted. The buffer is exactly the wide
    // text, and nothing has to be removed afterwards.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), size);
    return wide;
}
#endif

}  // namespace

std::vector<std::string> Utf8Arguments([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
    std::vector<std::string> arguments;
#ifdef _WIN32
    int count = 0;
    // Entry 0 is the program's name, so the loop starts at 1, as the argv fallback does. The array
    // belongs to the caller and is released with LocalFree.
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide) {
        for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
        LocalFree(wide);
        return arguments;
    }
#endif
    // This is reached off Windows, or when CommandLineToArgvW fails.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

void UseBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

void WriteText(Stream stream, std::string_view text) {
    std::ostream& out = StreamOf(stream);
#ifdef _WIN32
    const HANDLE handle = GetStdHandle(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a console handle, so a file or pipe falls through to the
    // byte write below.
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        // Flushing first keeps text still buffered in the C++ stream ahead of what goes straight
        // to the console.
        out.flush();
        const std::wstring wide = WideFromUtf8(text);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
#endif
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace vemo::cli
