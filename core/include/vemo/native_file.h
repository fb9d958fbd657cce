#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// The few file-system calls whose right form differs between Windows and
// POSIX. Everything above this seam names files by std::filesystem::path and
// speaks UTF-8.
namespace vemo {

// A path from the UTF-8 text the front ends hold (a command-line argument, a
// name from a dialog). Windows names files in UTF-16, so the text is
// converted and "D:\项目\节点.json" names that file; elsewhere a file name is
// bytes and is taken as it is, valid UTF-8 or not.
std::filesystem::path PathFromUtf8(std::string_view text);

// The path as UTF-8 text, for messages (the inverse of PathFromUtf8).
std::string PathToUtf8(const std::filesystem::path& path);

// Opens a file for writing in binary mode:
// - Append: the file is opened (created when missing) and written at its end;
// - CreateNew: a new file is created, and opening fails with EEXIST when
//   anything already stands at path.
// On failure returns nullptr with errno set.
enum class OpenForWriting { Append, CreateNew };
std::FILE* OpenFileForWriting(const std::filesystem::path& path, OpenForWriting how);

// Flushes the stream and asks the system to put the file's bytes on disk
// (fsync; FlushFileBuffers on Windows). Returns the errno of a failure, or 0.
int FlushToDisk(std::FILE* file);

// Puts the file at from in place of to in one step: to, if it stands, is
// replaced, never seen half-written, and from is gone. Both must be on one
// volume. rename(2) on POSIX; on Windows MoveFileExW with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, which returns only once
// the move is on disk. Returns the system's error, or an empty error_code.
std::error_code ReplaceFileWith(const std::filesystem::path& from, const std::filesystem::path& to);

// The error's text for a message, UTF-8 (Windows' own text in the user's
// language for a system error there).
std::string ErrorText(const std::error_code& error);

}  // namespace vemo
