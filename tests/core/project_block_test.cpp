// The project block: kept in case files, and written above the report's body.

#include <gtest/gtest.h>

#include <string>

#include "report_test_support.h"
#include "vemo/case_file.h"
#include "vemo/messages.h"

namespace vemo {
namespace {

using testing_support::Group;
using testing_support::ReportOf;

// Only the first five fields are filled; reviewer and drawing are empty, so the report gives no
// row for either.
const ProjectBlock kFull{"某办公楼", "GJ-1", "张工", "李工", "2026-12-17", "", ""};

TEST(ProjectBlockCaseFile, WrittenAsVersionTwoAndReadBack) {
    CalcCase c;
    c.loads = {"1", "", ""};
    c.bolts.Add({0, 0});
    // The quote in the name tests JSON escaping. With any project field filled, the file is
    // written as version 2, and the five main fields all appear, empty ones as empty strings.
    c.project = {"某办公楼 \"A\"", "", "张工", "", "2026-12-17", "", ""};
    EXPECT_EQ(WriteCase(c),
              "{\n"
              "  \"format\": \"vemo-case\",\n"
              "  \"version\": 2,\n"
              "  \"type\": \"shear\",\n"
              "  \"kind\": \"high-strength\",\n"
              "  \"project\": {\"name\": \"某办公楼 \\\"A\\\"\", \"member\": \"\", \"designer\": \"张工\", "
              "\"checker\": \"\", \"date\": \"2026-12-17\"},\n"
              "  \"N\": \"1\",\n"
              "  \"V\": \"\",\n"
              "  \"M\": \"\",\n"
              "  \"gamma0\": \"1.0\",\n"
              "  \"allRows\": false,\n"
              "  \"bolts\": [\n"
              "    [0, 0]\n"
              "  ]\n"
              "}\n");
    // Round trip: parsing the written text must give back an equal case, project block included.
    EXPECT_EQ(ParseCase(WriteCase(c)), c);
}

TEST(ProjectBlockCaseFile, EmptyBlockLeavesTheFileAsBefore) {
    CalcCase c;
    c.loads = {"1", "", ""};
    c.bolts.Add({0, 0});
    const std::string before = WriteCase(c);
    // With an empty block, nothing project-related is written and the version stays 1.
    EXPECT_NE(before.find("\"version\": 1,"), std::string::npos);
    EXPECT_EQ(before.find("project"), std::string::npos);
    // Members may be left out; an empty block reads as no block.
    EXPECT_EQ(ParseCase(R"({"project": {}})").project, ProjectBlock{});
    // Only the given key is set, and the remaining fields stay empty.
    EXPECT_EQ(ParseCase(R"({"project": {"checker": "李工"}})").project, (ProjectBlock{"", "", "", "李工", "", "", ""}));
}

// 审核 and 图号 are written when filled, after the others, and read back;
// the report's block gives 图号 after the member and 审核 after 校对.
TEST(ProjectBlockCaseFile, ReviewerAndDrawingWhenFilled) {
    CalcCase c;
    c.loads = {"1", "", ""};
    c.bolts.Add({0, 0});
    // Only member, reviewer and drawing are filled, and in the written object reviewer and drawing
    // follow date.
    c.project = {"", "GJ-1", "", "", "", "王工", "结施-12"};
    const std::string text = WriteCase(c);
    EXPECT_NE(text.find("\"project\": {\"name\": \"\", \"member\": \"GJ-1\", \"designer\": \"\", \"checker\": \"\", "
                        "\"date\": \"\", \"reviewer\": \"王工\", \"drawing\": \"结施-12\"},"),
              std::string::npos)
        << text;
    EXPECT_EQ(ParseCase(text), c);
    // An empty drawing leaves its key out of the written object.
    c.project.drawing.clear();
    EXPECT_EQ(WriteCase(c).find("drawing"), std::string::npos);
    EXPECT_EQ(ParseCase(R"({"project": {"drawing": "结施-3"}})").project,
              (ProjectBlock{"", "", "", "", "", "", "结施-3"}));
}

// A malformed project value, paired with the prefix its error text must start with.
struct BadProject {
    const char* json;
    const char* where;
};

class BadProjects : public testing::TestWithParam<BadProject> {};

TEST_P(BadProjects, NameTheMember) {
    // ParseCase must throw CaseError; reaching FAIL means the bad input was accepted.
    try {
        ParseCase(GetParam().json);
        FAIL() << "accepted: " << GetParam().json;
    } catch (const CaseError& e) {
        // rfind at position 0 tests for a prefix: what() must start with the member path, and
        // message() must start with the project heading.
        EXPECT_EQ(std::string(e.what()).rfind(GetParam().where, 0), 0u) << e.what();
        EXPECT_EQ(e.message().rfind(kCaseMsgProjectHead, 0), 0u) << e.message();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadProjects,
    testing::Values(BadProject{R"({"project": "某办公楼"})", "project: must be an object"},
                    BadProject{R"({"project": {"date": 20261217}})", "project.date: must be a text"},
                    BadProject{R"({"project": {"title": "x"}})", "project: unknown key \"title\""}));

// The header, then the block: a row for each field filled, the texts as
// typed (markup escaped), then the body as without a block.
TEST(ProjectBlockReport, StandsAboveTheBody) {
    // The report is first built without a block, so the block's exact place can be checked by
    // splicing: the text before the body heading, then the block, then the body unchanged.
    CalcCase c = Group({{0, 0}, {100, 0}, {0, 200}});
    const std::string without = ReportOf(c, {"100", "50", "20"});
    // The angle brackets in the name must come out as entities. Only name, designer and date are
    // filled, so only those three rows appear, in that order.
    c.project = {"某<办公楼>", "", "张工", "", "2026-12-17", "", ""};
    const std::string with = ReportOf(c, {"100", "50", "20"});
    const std::string block =
        "<table border=1 cellspacing=0 cellpadding=3><tr><td>工程名称</td><td>某&lt;办公楼&gt;</td></tr>"
        "<tr><td>设计</td><td>张工</td></tr><tr><td>日期</td><td>2026-12-17</td></tr></table>";
    const std::size_t body = without.find("<p>螺栓群受力如下");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(with, without.substr(0, body) + block + without.substr(body));

    c.project = kFull;
    const std::string full = ReportOf(c, {"100", "50", "20"});
    EXPECT_NE(full.find("<tr><td>节点/构件编号</td><td>GJ-1</td></tr><tr><td>设计</td><td>张工</td></tr>"
                        "<tr><td>校对</td><td>李工</td></tr>"),
              std::string::npos);

    // With all seven fields filled, the rows run name, member, drawing, designer, checker,
    // reviewer, date. This is not the field order of ProjectBlock.
    c.project = {"某办公楼", "GJ-1", "张工", "李工", "2026-12-17", "王工", "结施-12"};
    const std::string signedBlock = ReportOf(c, {"100", "50", "20"});
    EXPECT_NE(signedBlock.find("<tr><td>节点/构件编号</td><td>GJ-1</td></tr><tr><td>图号</td><td>结施-12</td></tr>"
                               "<tr><td>设计</td><td>张工</td></tr><tr><td>校对</td><td>李工</td></tr>"
                               "<tr><td>审核</td><td>王工</td></tr><tr><td>日期</td><td>2026-12-17</td></tr></table>"),
              std::string::npos)
        << signedBlock;
}

}  // namespace
}  // namespace vemo
