#include "input_file.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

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
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = std::move(buffer).str();
    return !in.bad();
}

void Complain(const std::string& line) { WriteText(Stream::Error, EscapeControlCharacters(line) + '\n'); }

}  // namespace vemo::cli
