/*
 * Reads a whole input, from standard input or from a file named in UTF-8, and writes error lines
 * with control characters escaped. For a file it seeks to the end to learn the size and reads in
 * one piece. An unknown or zero size is read through iterators instead.
 */
#include "input_file.h"

#include <fstream>
#include <iostream>
#include <iterator>

#include "console.h"
#include "vemo/control_escape.h"
#include "vemo/native_file.h"

namespace vemo::cli {

bool ReadInputFile(const std::string& source, std::string& bytes) {
    if (source == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::ifstream in(PathFromUtf8(source), std::ios::binary);
    if (!in) return false;
    // A file of known size is read in one piece; a pipe as it comes.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && in) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), size);
        // A short read gives false.
        return in.gcount() == size;
    }
    // A failed tellg (size -1) leaves failbit set, and then the iterator read would get nothing.
    in.clear();
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void Complain(const std::string& line) { WriteText(Stream::Error, EscapeControlCharacters(line) + '\n'); }

}  // namespace vemo::cli
