// Whole calculation runs of both types and both bolt kinds on arbitrary load
// texts and up to 100 arbitrary bolts. A run must end in one of its input
// check messages or in one of its refusals, with no report, or in a report
// that is valid GBK, one line, wrapped by the fixed header and footer
// and echoing every load text escaped.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "report_reference.h"
#include "vemo/calculation.h"
#include "vemo/messages.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

void CheckRefusal(const vemo::CalcCase& calcCase, const vemo::CalcOutcome& outcome, int boltCount) {
    const std::string& m = outcome.message;
    const bool shear = calcCase.type == vemo::CalcType::Shear;
    bool known = shear ? m == vemo::kMsgShearCoincident : m == vemo::kMsgTensionOneRow || m == vemo::kMsgTensionAxisRow;
    for (const char* part :
         {vemo::kTopicCentroid, vemo::kTopicLoadShares, vemo::kTopicSumsOfSquares, vemo::kTopicRotationAxis}) {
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
    const std::optional<std::string_view> decoded = vemo::fuzz::ReportAsUtf8(gbk);
    if (!decoded) Fail("report is not valid GBK", gbk);
    const std::string_view utf8 = *decoded;

    using vemo::fuzz::ExpectedEcho;
    static const std::string url = vemo::kPublisherUrl;
    static const std::string head = "<font style='font-size:13px;color=Brown;'>青禾工坊(" + url +
                                    ")为您计算，并整理过程如下：</font><p><font style='font-size:13px;color=black;'>"
                                    "<p>螺栓群受力如下:<br>N ＝ ";
    static const std::string closing =
        "</font></strong></font><p><p><font style='font-size:13px;color=Brown;'>"
        "当您已经完成螺栓内力计算后，您可以去<a href=" +
        url + ">青禾工坊</a>使用<strong>在线计算</strong>系列结构软件进行螺栓承载力计算</font>";
    std::string opening = head;
    opening += ExpectedEcho(texts.n);
    opening += " kN ; V ＝ ";
    opening += ExpectedEcho(texts.v);
    opening += " kN ; M ＝ ";
    opening += ExpectedEcho(texts.m);
    opening += " kN*m<p>计算螺栓形心：<br>xx＝[";
    if (!StartsWith(utf8, opening)) {
        Fail("report does not open with the header and the echo", opening + "\n" + std::string(utf8));
    }
    if (!EndsWith(utf8, closing)) Fail("report does not close with the summary and the footer", std::string(utf8));
}

// What a bolt takes of the input: per coordinate a selector and at least two
// value bytes, fewer only while there are not two earlier bolts to copy from.
constexpr std::size_t kBytesPerBolt = 6;

double Coordinate(FuzzedDataProvider& in, std::span<const vemo::BoltPoint> filled) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
        case 1:
            return in.ConsumeIntegralInRange(-2000, 2000);
        case 2:
            return in.ConsumeIntegralInRange(-2000000, 2000000) / 1000.0;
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
    // No more bolts than the bytes left can describe, so short inputs run few
    // bolts and stay cheap; a hundred bolts take a long input.
    const int wanted =
        in.ConsumeIntegralInRange(0, std::min(vemo::kMaxBolts, static_cast<int>(in.remaining_bytes() / kBytesPerBolt)));
    std::array<vemo::BoltPoint, vemo::kMaxBolts> points;
    for (int i = 0; i < wanted; ++i) {
        const std::span<const vemo::BoltPoint> filled(points.data(), static_cast<std::size_t>(i));
        const double x = Coordinate(in, filled);
        const double y = Coordinate(in, filled);
        points[static_cast<std::size_t>(i)] = {x, y};
    }
    // The table takes finite points only; a refused list leaves it empty.
    const std::span<const vemo::BoltPoint> list(points.data(), static_cast<std::size_t>(wanted));
    const bool allFinite = std::all_of(list.begin(), list.end(), vemo::BoltTable::IsFinite);
    const vemo::BoltTable::Edit replaced = calcCase.bolts.Replace(list);
    if ((replaced == vemo::BoltTable::Edit::Done) != allFinite) Fail("Replace and finiteness disagree", "");
    const int count = calcCase.bolts.size();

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
