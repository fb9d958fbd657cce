// vemo-calc -o OUT when OUT cannot be written: a non-zero exit, the path and
// the reason on standard error, and OUT (or what stands there) left alone;
// and a case file at the edge of what JSON can hold.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "vemo/messages.h"
#include "scratch_dir.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

const std::string kFormer = "<p>former report";
constexpr const char* kCase = R"({"N": "100", "V": "50", "M": "20", "bolts": [[0, 0], [100, 0], [0, 200]]})";
constexpr int kExitBadCase = 2;
constexpr int kExitNotWritten = 3;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

struct CliRun {
    int exitStatus = -1;
    std::string standardError;
};

// Runs vemo-calc through the shell; standard error is what the run gives back.
CliRun RunShell(const std::string& command);

CliRun RunCalc(const fs::path& casePath, const fs::path& out) {
    return RunShell(std::string("'") + VEMO_CALC_PATH + "' '" + casePath.string() + "' -o '" + out.string() +
                    "' 2>&1 >/dev/null");
}

CliRun RunShell(const std::string& command) {
    CliRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.standardError.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct OutFault {
    const char* name;
    int reason;         // errno whose text standard error must carry
    const char* out;    // OUT, below the scratch directory
    const char* named;  // the path standard error must name
    const char* kept;   // the file whose content must survive
    std::function<void(const fs::path& dir)> arrange;
};

void PrintTo(const OutFault& f, std::ostream* os) { *os << f.name; }

const OutFault kOutFaults[] = {
    {"ReadOnlyReport", EACCES, "out.htm", "out.htm", "out.htm",
     [](const fs::path& dir) {
         Write(dir / "out.htm", kFormer);
         fs::permissions(dir / "out.htm", fs::perms::owner_read);
     }},
    {"DirectoryCannotBeCreated", ENOTDIR, "reports/out.htm", "reports", "reports",
     [](const fs::path& dir) { Write(dir / "reports", kFormer); }},
    {"OutIsADirectory", EISDIR, "out.htm", "out.htm", "out.htm/inside",
     [](const fs::path& dir) {
         fs::create_directory(dir / "out.htm");
         Write(dir / "out.htm" / "inside", kFormer);
     }},
};

class CliOutFault : public testing::TestWithParam<OutFault> {
protected:
    ScratchDir scratch_;
};

TEST_P(CliOutFault, ExitsNonZeroNamingPathAndReasonAndKeepsWhatWasThere) {
    const OutFault& fault = GetParam();
    const fs::path dir = scratch_.path();
    Write(dir / "case.json", kCase);
    fault.arrange(dir);

    const CliRun run = RunCalc(dir / "case.json", dir / fault.out);
    EXPECT_EQ(run.exitStatus, kExitNotWritten) << run.standardError;
    EXPECT_NE(run.standardError.find(kMsgReportNotWritten), std::string::npos) << run.standardError;
    EXPECT_NE(run.standardError.find((dir / fault.named).string()), std::string::npos) << run.standardError;
    EXPECT_NE(run.standardError.find(std::strerror(fault.reason)), std::string::npos) << run.standardError;
    EXPECT_EQ(Read(dir / fault.kept), kFormer);
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "case.json" || name == "out.htm" || name == "reports") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, CliOutFault, testing::ValuesIn(kOutFaults),
                         [](const testing::TestParamInfo<OutFault>& info) { return info.param.name; });

TEST(CliOutLink, APlantedLinkIsReplacedAndItsTargetKept) {
    ScratchDir scratch;
    const fs::path dir = scratch.path();
    Write(dir / "case.json", kCase);
    Write(dir / "victim", kFormer);
    fs::create_symlink(dir / "victim", dir / "out.htm");

    const CliRun run = RunCalc(dir / "case.json", dir / "out.htm");
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_FALSE(fs::is_symlink(dir / "out.htm"));
    EXPECT_EQ(Read(dir / "out.htm").rfind("<font style='font-size:13px;color=Brown;'>", 0), 0u);
    EXPECT_EQ(Read(dir / "victim"), kFormer);
}

// A JSON number beyond the double range is a case error like any other, not
// an uncaught exception.
TEST(CliCaseLimit, ACoordinateBeyondTheDoubleRangeIsRejected) {
    ScratchDir scratch;
    const fs::path dir = scratch.path();
    Write(dir / "case.json", R"({"N": "100", "bolts": [[1e400, 0], [0, 0]]})");

    const CliRun run = RunCalc(dir / "case.json", dir / "out.htm");
    EXPECT_EQ(run.exitStatus, kExitBadCase) << run.standardError;
    EXPECT_NE(run.standardError.find("not valid JSON"), std::string::npos) << run.standardError;
    EXPECT_NE(run.standardError.find("1e400"), std::string::npos) << run.standardError;
    EXPECT_FALSE(fs::exists(dir / "out.htm"));
}

// -o through a link to the descriptor of standard output, as /dev/stdout is:
// the report lands in the file the shell opened, and the link stays.
TEST(CliOutStream, StandardOutputThroughALinkTakesTheReport) {
    ScratchDir scratch;
    const fs::path dir = scratch.path();
    Write(dir / "case.json", kCase);
    fs::create_symlink("/proc/self/fd/1", dir / "stdout");

    const CliRun run = RunShell(std::string("'") + VEMO_CALC_PATH + "' '" + (dir / "case.json").string() + "' -o '" +
                                (dir / "stdout").string() + "' 2>&1 >'" + (dir / "captured").string() + "'");
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(Read(dir / "captured").rfind("<font style='font-size:13px;color=Brown;'>", 0), 0u);
    EXPECT_TRUE(fs::is_symlink(dir / "stdout"));
}

// Case files that are not one JSON object and nothing else, or that quote
// control characters back: status 2, and standard error holds no control
// character but its line ends.
struct BadCaseFile {
    const char* name;
    std::string bytes;
    const char* told;  // part of what standard error must say
    const char* fileName = "case.json";
};

void PrintTo(const BadCaseFile& c, std::ostream* os) { *os << c.name; }

const BadCaseFile kBadCaseFiles[] = {
    {"NulThenGarbage", std::string(kCase) + std::string("\0\x1b[2Jgarbage", 12), "a NUL byte at byte 74"},
    {"GarbageAfterTheObject", std::string(kCase) + "\n}", "not valid JSON"},
    {"EscapeAfterTheObject", std::string(kCase) + "\x1b]0;owned\x07", "not valid JSON"},
    {"EscapeInAKey", R"({"N": "1", "\u001b[31mred": 1})", "unknown key \"\\u001b[31mred\""},
    {"CoordinateBeyondTheRange", R"({"N": "1", "bolts": [[0, 0], ["1e999", 5]]})", "bolts[1][0]: \"1e999\""},
    {"EscapeInTheFileName", R"({"type": 1})", "case\\u001b[2J.json: type: must be", "case\x1b[2J.json"},
};

class CliBadCaseFile : public testing::TestWithParam<BadCaseFile> {
protected:
    ScratchDir scratch_;
};

TEST_P(CliBadCaseFile, IsRefusedAndToldWithoutControlCharacters) {
    const fs::path dir = scratch_.path();
    Write(dir / GetParam().fileName, GetParam().bytes);
    const CliRun run = RunCalc(dir / GetParam().fileName, dir / "out.htm");
    EXPECT_EQ(run.exitStatus, kExitBadCase) << run.standardError;
    EXPECT_NE(run.standardError.find(GetParam().told), std::string::npos) << run.standardError;
    for (const char c : run.standardError) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_FALSE((byte < 0x20 && byte != '\n') || byte == 0x7F)
            << "byte " << int(byte) << ": " << run.standardError;
    }
    EXPECT_FALSE(fs::exists(dir / "out.htm"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CliBadCaseFile, testing::ValuesIn(kBadCaseFiles),
                         [](const testing::TestParamInfo<BadCaseFile>& info) { return info.param.name; });

}  // namespace
}  // namespace vemo
