#include "paste_reference.h"

#include <algorithm>

#include "vemo/combination_paste.h"
#include "vemo/number_parse.h"

namespace vemo::fuzz {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view s) {
    std::size_t from = 0;
    std::size_t to = s.size();
    while (from < to && Blank(s[from])) ++from;
    while (to > from && Blank(s[to - 1])) --to;
    return s.substr(from, to - from);
}

std::string Replaced(std::string_view text, std::string_view from, char to) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, from.size()) == from) {
            out += to;
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::vector<std::string> Split(const std::string& row, bool& separated) {
    std::vector<std::string> cells;
    const char* separators = "\t;,";
    char separator = 0;
    for (const char* s = separators; *s; ++s) {
        if (row.find(*s) != std::string::npos) {
            separator = *s;
            break;
        }
    }
    separated = separator != 0;
    if (!separated) {
        std::string cell;
        for (char c : row) {
            if (!Blank(c)) {
                cell += c;
            } else if (!cell.empty()) {
                cells.push_back(cell);
                cell.clear();
            }
        }
        if (!cell.empty()) cells.push_back(cell);
        return cells;
    }
    std::string_view rest = row;
    for (;;) {
        const std::size_t end = rest.find(separator);
        std::string_view cell = Trimmed(rest.substr(0, end));
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
            cell = Trimmed(cell.substr(1, cell.size() - 2));
        }
        cells.emplace_back(cell);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

ReferenceDecimal Normalized(bool negative, std::string digits, std::int64_t exponent) {
    const std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) return {};
    digits.erase(0, lead);
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return {negative, std::move(digits), exponent};
}

}  // namespace

std::vector<ReferenceLine> ReferencePastedLines(std::string_view text) {
    std::vector<ReferenceLine> lines;
    std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    for (int number = 1;; ++number) {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        const std::string_view raw = text.substr(at, end - at);
        ReferenceLine line;
        line.line = number;
        line.offset = at;
        line.length = end - at;
        line.text = Trimmed(raw);
        line.oddQuotes = std::count(raw.begin(), raw.end(), '"') % 2 == 1;
        std::string ascii = AsciiNumberText(raw);
        ascii = Replaced(Replaced(ascii, "\xEF\xBC\x8C", ','), "\xEF\xBC\x9B", ';');
        line.cells = Split(ascii, line.separated);
        line.hasNumber = std::any_of(line.cells.begin(), line.cells.end(),
                                     [](const std::string& cell) { return ParseWholeNumber(cell).has_value(); });
        lines.push_back(std::move(line));
        if (end >= text.size()) break;
        at = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

std::optional<ReferenceDecimal> ReferenceReadDecimal(std::string_view text) {
    text = Trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;
    std::int64_t exponent = 0;
    bool point = false;
    bool any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
            if (point) --exponent;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool down = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) down = text[i++] == '-';
        if (i == text.size()) return std::nullopt;
        std::int64_t power = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            power = std::min<std::int64_t>(power * 10 + (text[i] - '0'), 1'000'000'000'000);
        }
        exponent += down ? -power : power;
    }
    if (i != text.size()) return std::nullopt;
    return Normalized(negative, std::move(digits), exponent);
}

ReferenceDecimal ReferenceScaled(ReferenceDecimal value, bool negate, int shift) {
    if (value.digits.empty()) return value;
    value.exponent -= shift;
    if (negate) value.negative = !value.negative;
    return value;
}

std::string ReferenceDecimalText(const ReferenceDecimal& value) {
    if (value.digits.empty()) return "0";
    return (value.negative ? "-" : "") + value.digits + "e" + std::to_string(value.exponent);
}

int ReferenceShift(int field, const PasteConversion& conversion) {
    if (field < 2) return conversion.force == PastedForceUnit::Newton ? 3 : 0;
    switch (conversion.moment) {
        case PastedMomentUnit::KiloNewtonMillimetre:
            return 3;
        case PastedMomentUnit::NewtonMillimetre:
            return 6;
        case PastedMomentUnit::KiloNewtonMetre:
            break;
    }
    return 0;
}

std::string LoadConversionFault(const std::string& taken, const std::string& cell, int field,
                                const PasteConversion& conversion) {
    if (cell.empty()) return taken.empty() ? "" : "an empty load cell was taken as '" + taken + "'";
    const bool negate = conversion.negate[static_cast<std::size_t>(field)];
    const int shift = ReferenceShift(field, conversion);
    if (!negate && shift == 0) {
        return taken == cell ? "" : "the load cell '" + cell + "' was not taken as typed: '" + taken + "'";
    }
    const auto pasted = ReferenceReadDecimal(cell);
    if (!pasted) return "a load was taken from the cell '" + cell + "', which the reference cannot read";
    const auto converted = ReferenceReadDecimal(taken);
    const ReferenceDecimal expected = ReferenceScaled(*pasted, negate, shift);
    if (!converted || *converted != expected || !ParseWholeNumber(taken)) {
        return "the load cell '" + cell + "' was converted to '" + taken + "', not exactly " +
               ReferenceDecimalText(expected);
    }
    return "";
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
            code = byte & 0x1F;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            code = byte & 0x0F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            code = byte & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace vemo::fuzz
