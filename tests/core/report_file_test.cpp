#include "vemo/report_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "vemo/messages.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

class ReportFile : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vemo-report-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::size_t EntriesIn(const fs::path& d) const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(d), fs::directory_iterator()));
    }

    fs::path dir_;
};

TEST_F(ReportFile, WritesExactlyTheBytesAndCreatesTheDirectory) {
    const fs::path path = dir_ / "cache" / "vemo" / kReportFileName;
    const std::string bytes("<p>\xA3\xBD\0x", 6);
    const WriteResult result = WriteReportFile(path, bytes);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(Read(path), bytes);
    EXPECT_EQ(EntriesIn(path.parent_path()), 1u);  // no temporary left behind
}

TEST_F(ReportFile, ReplacesAFormerReport) {
    const fs::path path = dir_ / kReportFileName;
    ASSERT_TRUE(WriteReportFile(path, std::string(5000, 'a')).ok);
    ASSERT_TRUE(WriteReportFile(path, "second").ok);
    EXPECT_EQ(Read(path), "second");
}

TEST_F(ReportFile, APlantedLinkIsReplacedNotWrittenThrough) {
    const fs::path victim = dir_ / "victim.txt";
    std::ofstream(victim) << "keep me";
    const fs::path path = dir_ / kReportFileName;
    fs::create_symlink(victim, path);
    ASSERT_TRUE(WriteReportFile(path, "report").ok);
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(Read(path), "report");
    EXPECT_EQ(Read(victim), "keep me");
}

TEST_F(ReportFile, FailureNamesThePathAndTheReasonAndKeepsTheFormerReport) {
    const fs::path path = dir_ / kReportFileName;
    fs::create_directory(path);  // a directory stands where the report goes
    std::ofstream(path / "inside") << "x";
    const WriteResult result = WriteReportFile(path, "report");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.rfind(kMsgReportNotWritten, 0), 0u) << result.error;
    EXPECT_NE(result.error.find(path.string()), std::string::npos) << result.error;
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(EntriesIn(dir_), 1u);  // no temporary left behind
}

TEST_F(ReportFile, DirectoryThatCannotBeCreated) {
    const fs::path blocker = dir_ / "file";
    std::ofstream(blocker) << "x";
    const WriteResult result = WriteReportFile(blocker / "sub" / kReportFileName, "report");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find((blocker / "sub").string()), std::string::npos) << result.error;
}

}  // namespace
}  // namespace vemo
