// vemo-calc batch as a user runs it: the exit status for each outcome, the
// files in OUTDIR, and an OUTDIR whose files cannot all be written: exit 3,
// the files written before whole, the former summaries kept, nothing else
// left behind.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "scratch_dir.h"
#include "vemo/calculation.h"
#include "vemo/case_file.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDesign = R"({"type": "tension", "kind": "high-strength",
 "grid": {"rows": "5", "columns": "4", "rowSpacing": "80", "columnSpacing": "100"},
 "check": {"connection": "friction", "grade": "10.9S", "diameter": 20, "steel": "Q355",
           "frictionPlanes": 1, "surface": "grit", "hole": "standard"}})";
// A1 passes, B2 fails its check, C3 has a text that is not a number.
constexpr const char* kForces =
    "节点,组合,类别,N,V,M\r\n"
    "A1,1.3D+1.5L,基本,-20,50,30\r\n"
    "B2,1.3D+1.5L,基本,10,5,0\r\n"
    "B2,E,地震,1,2,300\r\n"
    "C3,c1,,1,2,x\r\n";

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

struct BatchRun {
    int exitStatus = -1;
    std::string output;  // standard output and error
};

BatchRun Batch(const std::string& arguments) {
    BatchRun run;
    const std::string command = std::string("'") + VEMO_CALC_PATH + "' batch " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

class BatchCli : public testing::Test {
protected:
    void SetUp() override {
        Write(dir() / "design.json", kDesign);
        Write(dir() / "forces.csv", kForces);
    }
    const fs::path& dir() const { return scratch_.path(); }
    std::string Args(const std::string& rest) const {
        return "'" + (dir() / "design.json").string() + "' '" + (dir() / "forces.csv").string() + "' -o '" +
               (dir() / "out").string() + "' " + rest;
    }
    // The report a single run of the joint's rows writes.
    static std::string SingleReport(const std::string& joint, std::vector<LoadCombination> rows) {
        CalcCase single = ParseCase(kDesign);
        single.combinations = std::move(rows);
        single.project.member = joint;
        return Calculate(single).report;
    }

private:
    ScratchDir scratch_;
};

TEST_F(BatchCli, ARefusedJointGivesExit1AndTheOthersReportsAndSummaries) {
    const BatchRun run = Batch(Args("--jobs 2"));
    EXPECT_EQ(run.exitStatus, 1) << run.output;
    EXPECT_NE(run.output.find("节点“C3”：第5行第6列（M）不是一个数：“x”。"), std::string::npos) << run.output;
    // The default: the failing joint's report and the refused joint's page.
    EXPECT_EQ(Names(dir() / "out"), (std::set<std::string>{"B2.htm", "C3.htm", "summary.csv", "summary.json"}));
    EXPECT_EQ(Read(dir() / "out" / "B2.htm"),
              SingleReport("B2", {{"1.3D+1.5L", Situation::Persistent, {"10", "5", "0"}},
                                  {"E", Situation::Seismic, {"1", "2", "300"}}}));
    const std::string summary = Read(dir() / "out" / "summary.json");
    EXPECT_EQ(summary.rfind("{\"joints\": [\n{\"joint\":\"A1\",\"status\":\"done\"", 0), 0u) << summary;
    EXPECT_NE(summary.find("{\"joint\":\"B2\",\"status\":\"done\",\"message\":null,\"rows\":2,\"governingRow\":2,"
                           "\"governingRowName\":\"E\""),
              std::string::npos);
    EXPECT_NE(summary.find("\"passes\":false"), std::string::npos);
    EXPECT_NE(summary.find("{\"joint\":\"C3\",\"status\":\"refused\""), std::string::npos);
    EXPECT_EQ(Read(dir() / "out" / "summary.csv").rfind("\xEF\xBB\xBF节点,状态,", 0), 0u);
}

TEST_F(BatchCli, EveryJointRunGivesExit0) {
    Write(dir() / "forces.csv", "A1\t1.3D+1.5L\t基本\t-20\t50\t30\n");
    const BatchRun run = Batch(Args("--reports all"));
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(Names(dir() / "out"), (std::set<std::string>{"A1.htm", "summary.csv", "summary.json"}));
}

struct BadInput {
    const char* name;
    const char* design;  // nullptr: kDesign
    const char* forces;  // nullptr: kForces
    const char* options;
    const char* message;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

const BadInput kBadInputs[] = {
    {"DesignWithLoads", R"({"N": "1", "bolts": [[0, 0]]})", nullptr, "",
     "节点设计不应含作用力（N、V、M、荷载组合或荷载工况）"},
    {"DesignWithoutBolts", "{}", nullptr, "", "未输入螺栓！"},
    {"DesignNotACase", R"({"type": "bending"})", nullptr, "", "type: must be"},
    {"TableOfThreeColumns", nullptr, "1,2,3\n", "", "力表没有一行是6列"},
    {"TableWithoutNumbers", nullptr, "节点,组合\n", "", "力表中没有找到作用力"},
    {"JobsNotANumber", nullptr, nullptr, "--jobs two", "--jobs must be a whole number"},
    {"UnknownReports", nullptr, nullptr, "--reports some", "--reports must be none, failing or all"},
};

class BatchBadInput : public BatchCli, public testing::WithParamInterface<BadInput> {};

TEST_P(BatchBadInput, GivesExit2AndWritesNothing) {
    const BadInput& c = GetParam();
    if (c.design) Write(dir() / "design.json", c.design);
    if (c.forces) Write(dir() / "forces.csv", c.forces);
    const BatchRun run = Batch(Args(c.options));
    EXPECT_EQ(run.exitStatus, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir() / "out"));
}

INSTANTIATE_TEST_SUITE_P(BatchCli, BatchBadInput, testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchCli, AnOutputThatCannotBeWrittenGivesExit3AndLeavesTheEarlierFilesWhole) {
    const fs::path out = dir() / "out";
    fs::create_directories(out / "B2.htm");  // the second joint's report cannot replace a directory
    Write(out / "summary.json", "former summary");
    Write(out / "summary.csv", "former csv");
    Write(out / "notes.txt", "the engineer's own");
    const BatchRun run = Batch(Args("--reports all --jobs 2"));
    EXPECT_EQ(run.exitStatus, 3) << run.output;
    EXPECT_NE(run.output.find("B2.htm"), std::string::npos) << run.output;
    EXPECT_EQ(Read(out / "summary.json"), "former summary");
    EXPECT_EQ(Read(out / "summary.csv"), "former csv");
    EXPECT_EQ(Read(out / "notes.txt"), "the engineer's own");
    EXPECT_EQ(Read(out / "A1.htm"), SingleReport("A1", {{"1.3D+1.5L", Situation::Persistent, {"-20", "50", "30"}}}));
    // The run stopped there: no later report, no file half written or left over.
    EXPECT_EQ(Names(out), (std::set<std::string>{"A1.htm", "B2.htm", "notes.txt", "summary.csv", "summary.json"}));
}

TEST_F(BatchCli, ASummaryThatCannotBeReplacedGivesExit3) {
    const fs::path out = dir() / "out";
    fs::create_directories(out);
    Write(out / "summary.csv", "former csv");
    fs::permissions(out / "summary.csv", fs::perms::owner_read);
    const BatchRun run = Batch(Args("--reports none"));
    EXPECT_EQ(run.exitStatus, 3) << run.output;
    EXPECT_NE(run.output.find("summary.csv"), std::string::npos) << run.output;
    EXPECT_EQ(Read(out / "summary.csv"), "former csv");
    EXPECT_EQ(Names(out), (std::set<std::string>{"summary.csv"}));
}

TEST_F(BatchCli, CaseFilesAreJointsNamedAfterTheirFiles) {
    Write(dir() / "KJ-1.json", R"({"N": "100", "V": "50", "M": "20", "bolts": [[0, 0], [100, 0], [0, 200]]})");
    Write(dir() / "KJ-2.json", R"({"N": "100", "bolts": "none"})");
    const BatchRun run = Batch("'" + (dir() / "KJ-1.json").string() + "' '" + (dir() / "KJ-2.json").string() +
                               "' -o '" + (dir() / "out").string() + "'");
    EXPECT_EQ(run.exitStatus, 1) << run.output;
    const std::string summary = Read(dir() / "out" / "summary.json");
    EXPECT_NE(summary.find("{\"joint\":\"KJ-1\",\"status\":\"done\",\"message\":null,\"rows\":1,\"governingRow\":1"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("{\"joint\":\"KJ-2\",\"status\":\"refused\",\"message\":\"节点“KJ-2”："), std::string::npos);
}

}  // namespace
}  // namespace vemo
