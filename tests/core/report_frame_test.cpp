#include "report/report_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "run/run_inputs.h"
#include "vemo/calculation.h"
#include "vemo/gbk.h"
#include "vemo/messages.h"
#include "report_test_support.h"

namespace vemo {
namespace {

using testing_support::Group;
using testing_support::ReportOf;
using testing_support::RunCase;

struct CheckCase {
    const char* name;
    LoadTexts loads;
    int bolts;
    const char* message;  // nullptr: the run goes on
};

class InputChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(InputChecks, LoadsFirstThenBolts) {
    const CheckCase& c = GetParam();
    const auto message = CheckCalcInputs(c.loads, c.bolts);
    if (c.message) {
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(*message, c.message);
    } else {
        EXPECT_FALSE(message.has_value()) << *message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InputChecks,
                         testing::Values(CheckCase{"NothingAtAll", {"", "", ""}, 0, kMsgEnterLoads},
                                         CheckCase{"NoLoads", {"", "", ""}, 3, kMsgEnterLoads},
                                         CheckCase{"NoBolts", {"", "", "20"}, 0, kMsgNoBolts},
                                         CheckCase{"OnlyM", {"", "", "20"}, 1, nullptr},
                                         CheckCase{"ABlankIsNotEmpty", {" ", "", ""}, 1, nullptr}),
                         [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(CalcFrame, AStoppedRunGivesNoReport) {
    for (CalcType type : {CalcType::Shear, CalcType::Tension}) {
        const CalcOutcome outcome = RunCase(Group({}, type), {"", "", "5"});
        EXPECT_EQ(outcome.status, CalcOutcome::Status::Stopped);
        EXPECT_EQ(outcome.message, kMsgNoBolts);
        EXPECT_TRUE(outcome.report.empty());
    }
}

struct EchoCase {
    const char* name;
    LoadTexts loads;
    const char* echo;
};

class LoadEcho : public testing::TestWithParam<EchoCase> {};

TEST_P(LoadEcho, EchoesTheTextsAsTyped) {
    ReportText body;
    AppendLoadEcho(body, GetParam().loads);
    EXPECT_EQ(DecodeGbk(body.bytes()), GetParam().echo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadEcho,
    testing::Values(
        EchoCase{"Example", {"100", "50", "20"}, "<p>螺栓群受力如下:<br>N ＝ 100 kN ; V ＝ 50 kN ; M ＝ 20 kN*m"},
        EchoCase{"EmptyTexts", {"", "", "20"}, "<p>螺栓群受力如下:<br>N ＝  kN ; V ＝  kN ; M ＝ 20 kN*m"},
        EchoCase{"NotANumber",
                 {"abc", "12.5kN", "50%"},
                 "<p>螺栓群受力如下:<br>N ＝ abc kN ; V ＝ 12.5kN kN ; M ＝ 50% kN*m"},
        // Typed text never changes the markup and never breaks the line.
        EchoCase{"Markup",
                 {"<b>1</b>", "a&b", "\"q\" 'r'"},
                 "<p>螺栓群受力如下:<br>N ＝ &lt;b&gt;1&lt;/b&gt; kN ; V ＝ a&amp;b kN ; M ＝ &quot;q&quot; "
                 "&#39;r&#39; kN*m"},
        EchoCase{"ControlsAndOutsideGbk",
                 {"1\t2\n", "😀", "한\x7f"},
                 "<p>螺栓群受力如下:<br>N ＝ 1&#9;2&#10; kN ; V ＝ &#128512; kN ; M ＝ &#54620;&#127; kN*m"},
        EchoCase{
            "ChineseKept", {"一百", "５０", "±"}, "<p>螺栓群受力如下:<br>N ＝ 一百 kN ; V ＝ ５０ kN ; M ＝ ± kN*m"}),
    [](const testing::TestParamInfo<EchoCase>& info) { return std::string(info.param.name); });

TEST(LoadParsing, NumbersComeFromTheTextsAsTyped) {
    const LoadInputs loads = ParseLoads({"<1>", " 7.5", "12.5kN"});
    EXPECT_EQ(loads.N, 0.0);
    EXPECT_EQ(loads.V, 7.5);
    EXPECT_EQ(loads.M, 12.5);
}

struct CentroidCase {
    const char* name;
    CalcCase calcCase;
    const char* section;
};

class CentroidSection : public testing::TestWithParam<CentroidCase> {};

TEST_P(CentroidSection, TermsDivisorAndTruncatedMean) {
    ReportText body;
    AppendCentroidSection(body, GetParam().calcCase.bolts.points());
    EXPECT_EQ(DecodeGbk(body.bytes()), GetParam().section);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CentroidSection,
    testing::Values(CentroidCase{"ThreeBolts", Group({{0, 0}, {100, 0}, {0, 200}}),
                                 "<p>计算螺栓形心：<br>xx＝[0.000＋100.000＋0.000]／3.000＝33.333 mm"
                                 "<br>yy＝[0.000＋0.000＋200.000]／3.000＝66.666 mm"},
                    CentroidCase{
                        "OneBolt", Group({{35, -20}}),
                        "<p>计算螺栓形心：<br>xx＝[35.000]／1.000＝35.000 mm<br>yy＝[-20.000]／1.000＝-20.000 mm"}),
    [](const testing::TestParamInfo<CentroidCase>& info) { return std::string(info.param.name); });

TEST(CentroidSection, AHundredBoltsDivideBy100) {
    BoltTable table;
    for (int i = 0; i < kMaxBolts; ++i) table.Add({1.0 * i, 0});
    ReportText body;
    const Centroid c = AppendCentroidSection(body, table.points());
    EXPECT_NE(DecodeGbk(body.bytes()).find("]／100.000＝49.500 mm"), std::string::npos);
    EXPECT_EQ(c.x, 49.5);
}

TEST(ReportDocument, OneLineOfGbkWrappedInHeaderAndFooter) {
    const CalcOutcome outcome = RunCase(Group({{0, 0}, {100, 0}, {0, 200}}), {"100", "50", "20"});
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done);
    const std::string& bytes = outcome.report;
    EXPECT_EQ(bytes.rfind("<font style='font-size:13px;color=Brown;'>", 0), 0u);
    EXPECT_EQ(bytes.substr(bytes.size() - 7), "</font>");
    EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // Look-alike signs are the exact GBK ones.
    EXPECT_NE(bytes.find("N \xA3\xBD 100 kN"), std::string::npos);  // ＝
    EXPECT_NE(bytes.find("0.000\xA3\xAB"
                         "100.000"),
              std::string::npos);  // ＋
    EXPECT_NE(bytes.find("]\xA3\xAF"
                         "3.000"),
              std::string::npos);  // ／
    EXPECT_NE(bytes.find("(0.000\xA3\xAD"
                         "33.333)"),
              std::string::npos);                                 // －
    EXPECT_NE(bytes.find("<br> =33.333 kN"), std::string::npos);  // ASCII =

    const std::string text = DecodeGbk(bytes);
    const std::string header =
        std::string("<font style='font-size:13px;color=Brown;'>青禾工坊(") + kPublisherUrl +
        ")为您计算，并整理过程如下：</font><p><font style='font-size:13px;color=black;'><p>螺栓群受力如下:";
    EXPECT_EQ(text.rfind(header, 0), 0u);
    const std::string footer = std::string(
                                   "</font><p><p><font style='font-size:13px;color=Brown;'>"
                                   "当您已经完成螺栓内力计算后，您可以去<a href=") +
                               kPublisherUrl +
                               ">青禾工坊</a>使用<strong>在线计算</strong>系列结构软件进行螺栓承载力计算</font>";
    EXPECT_EQ(text.substr(text.size() - footer.size()), footer);
}

TEST(ReportDocument, ASecondRunHoldsOnlyItsOwnReport) {
    const CalcCase group = Group({{0, 0}, {100, 0}, {0, 200}});
    ASSERT_EQ(RunCase(group, {"100", "50", "20"}).status, CalcOutcome::Status::Done);
    const CalcOutcome second = RunCase(group, {"7", "", ""});
    ASSERT_EQ(second.status, CalcOutcome::Status::Done);
    const std::string text = DecodeGbk(second.report);
    EXPECT_NE(text.find("N ＝ 7 kN"), std::string::npos);
    EXPECT_EQ(text.find("N ＝ 100 kN"), std::string::npos);
    EXPECT_EQ(text.find("<font style='font-size:13px;color=Brown;'>", 1), text.find("<p><p>") + 6);
}

}  // namespace
}  // namespace vemo
