// Whole calculation runs of both types and both bolt kinds on arbitrary load
// texts and up to 100 arbitrary bolts. A run must end in one of its input
// check messages, in one of its refusals with the report left alone, or in a
// report that is valid GBK, one line, wrapped by the fixed header and footer
// and echoing every load text escaped.

#include <fuzzer/FuzzedDataProvider.h>
#include <iconv.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vemo/calculation.h"
#include "vemo/messages.h"

namespace {


[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

// Converts with the C library's iconv; false when the input is not valid in
// the source encoding or has no form in the target.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
    const iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) Fail("iconv_open failed", std::string(from) + " -> " + to);
    out.assign(in.size() * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                    iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    out.resize(static_cast<std::size_t>(outPtr - out.data()));
    return ok;
}

// One character of typed text: its code point and its length, U+FFFD and one
// byte where the bytes are not well-formed UTF-8 (Unicode's table 3-7).
std::pair<char32_t, std::size_t> NextCharacter(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto tail = [&](std::size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
        return i < s.size() && b(i) >= lo && b(i) <= hi;
    };
    const unsigned c = b(0);
    if (c < 0x80) return {c, 1};
    if (c >= 0xC2 && c <= 0xDF && tail(1)) return {((c & 0x1F) << 6) | (b(1) & 0x3F), 2};
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned lo = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = c == 0xED ? 0x9F : 0xBF;
        if (tail(1, lo, hi) && tail(2)) return {((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F), 3};
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = c == 0xF4 ? 0x8F : 0xBF;
        if (tail(1, lo, hi) && tail(2) && tail(3)) {
            return {((c & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F), 4};
        }
    }
    return {0xFFFD, 1};
}

bool HasGbkForm(char32_t c, std::string_view utf8Character) {
    static std::unordered_map<char32_t, bool> known;
    const auto it = known.find(c);
    if (it != known.end()) return it->second;
    std::string ignored;
    return known[c] = Convert("GBK", "UTF-8", utf8Character, ignored);
}

std::string ExpectedEscape(std::string_view typed) {
    std::string out;
    for (std::size_t pos = 0; pos < typed.size();) {
        const auto [c, length] = NextCharacter(typed.substr(pos));
        const std::string_view bytes = typed.substr(pos, length);
        pos += length;
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else if (c == '\'') out += "&#39;";
        else if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFD || !HasGbkForm(c, bytes)) {
            out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
        } else {
            out += bytes;
        }
    }
    return out;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

void CheckRefusal(const vemo::CalcCase& calcCase, const vemo::CalcOutcome& outcome, int boltCount) {
    const std::string& m = outcome.message;
    const bool shear = calcCase.type == vemo::CalcType::Shear;
    bool known = shear ? m == vemo::kMsgShearCoincident
                       : m == vemo::kMsgTensionOneRow || m == vemo::kMsgTensionAxisRow;
    for (const char* part : {vemo::kTopicCentroid, vemo::kTopicLoadShares, vemo::kTopicSumsOfSquares,
                             vemo::kTopicRotationAxis}) {
        known = known || m == std::string(part) + vemo::kMsgValueNotFiniteTail;
    }
    if (!known && StartsWith(m, vemo::kMsgNotFiniteHead) && EndsWith(m, vemo::kMsgNotFiniteTail)) {
        const std::string_view head = vemo::kMsgNotFiniteHead;
        const std::string number =
            m.substr(head.size(), m.size() - head.size() - std::string_view(vemo::kMsgNotFiniteTail).size());
        const int bolt = number.empty() || number.size() > 3 ? 0 : std::atoi(number.c_str());
        known = bolt >= 1 && bolt <= boltCount && std::to_string(bolt) == number;
    }
    if (!known) Fail("unexpected refusal", m);
    if (!outcome.report.empty()) Fail("a refused run gave a report", outcome.report);
}

void CheckReport(const std::string& gbk, const vemo::LoadTexts& texts) {
    if (gbk.find('\n') != std::string::npos || gbk.find('\r') != std::string::npos) {
        Fail("report is not one line", gbk);
    }
    std::string utf8;
    if (!Convert("UTF-8", "GBK", gbk, utf8)) Fail("report is not valid GBK", gbk);

    const std::string url = vemo::kPublisherUrl;
    const std::string opening = "<font style='font-size:13px;color=Brown;'>青禾工坊(" + url +
                                ")为您计算，并整理过程如下：</font><p><font style='font-size:13px;color=black;'>"
                                "<p>螺栓群受力如下:<br>N ＝ " +
                                ExpectedEscape(texts.n) + " kN ; V ＝ " + ExpectedEscape(texts.v) +
                                " kN ; M ＝ " + ExpectedEscape(texts.m) + " kN*m<p>计算螺栓形心：<br>xx＝[";
    const std::string closing = "</font></strong></font><p><p><font style='font-size:13px;color=Brown;'>"
                                "当您已经完成螺栓内力计算后，您可以去<a href=" +
                                url + ">青禾工坊</a>使用<strong>在线计算</strong>系列结构软件进行螺栓承载力计算</font>";
    if (!StartsWith(utf8, opening)) Fail("report does not open with the header and the echo", opening + "\n" + utf8);
    if (!EndsWith(utf8, closing)) Fail("report does not close with the summary and the footer", utf8);
}

double Coordinate(FuzzedDataProvider& in, const std::vector<vemo::BoltPoint>& filled) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
        case 1: return in.ConsumeIntegralInRange(-2000, 2000);
        case 2: return in.ConsumeIntegralInRange(-2000000, 2000000) / 1000.0;
        default: {
            // A coordinate of an earlier bolt: rows, columns and coincident bolts.
            if (filled.empty()) return 0.0;
            const vemo::BoltPoint& p = filled[in.ConsumeIntegralInRange<std::size_t>(0, filled.size() - 1)];
            return in.ConsumeBool() ? p.x : p.y;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    vemo::LoadTexts texts;
    texts.n = in.ConsumeRandomLengthString(64);
    texts.v = in.ConsumeRandomLengthString(64);
    texts.m = in.ConsumeRandomLengthString(64);

    vemo::CalcCase calcCase;
    calcCase.type = in.ConsumeBool() ? vemo::CalcType::Tension : vemo::CalcType::Shear;
    calcCase.kind = in.ConsumeBool() ? vemo::BoltKind::Ordinary : vemo::BoltKind::HighStrength;
    calcCase.loads = texts;
    const int count = in.ConsumeIntegralInRange(0, vemo::kMaxBolts);
    std::vector<vemo::BoltPoint> points;
    for (int i = 0; i < count; ++i) {
        const double x = Coordinate(in, points);
        const double y = Coordinate(in, points);
        points.push_back({x, y});
    }
    calcCase.bolts.Replace(points);

    const vemo::CalcOutcome outcome = vemo::Calculate(calcCase);

    switch (outcome.status) {
        case vemo::CalcOutcome::Status::Stopped: {
            const bool noLoads = texts.n.empty() && texts.v.empty() && texts.m.empty();
            const char* expected = noLoads ? vemo::kMsgEnterLoads : count < 1 ? vemo::kMsgNoBolts : nullptr;
            if (!expected || outcome.message != expected) Fail("unexpected stop", outcome.message);
            if (!outcome.report.empty()) Fail("a stopped run gave a report", outcome.report);
            break;
        }
        case vemo::CalcOutcome::Status::Refused:
            CheckRefusal(calcCase, outcome, count);
            break;
        case vemo::CalcOutcome::Status::Done:
            if (count < 1 || (texts.n.empty() && texts.v.empty() && texts.m.empty())) {
                Fail("a run passed its input checks wrongly", "");
            }
            CheckReport(outcome.report, texts);
            break;
    }
    return 0;
}
