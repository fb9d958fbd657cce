// Writing the report when the file system says no. Each fault runs in a child
// process of its own, so that a mount namespace, a file size limit or a
// signal disposition never outlives it; the child sends back what happened
// and the checks are made here.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "vemo/messages.h"
#include "vemo/report_file.h"
#include "child_process.h"
#include "mount_namespace.h"
#include "scratch_dir.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

const std::string kFormer = "<p>former report";

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// What a child saw: the write's result and what the directory held after it.
struct Observed {
    bool ok = false;
    std::string error;
    std::string kept;                  // the file that must survive, read back
    std::vector<std::string> entries;  // names in the directory given to the fault
};

// A tiny tmpfs over dir, in a mount namespace of this process alone.
bool MountTinyFileSystem(const fs::path& dir) {
    return EnterPrivateMountNamespace() && ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
}

// Fills the file system that holds dir until no byte more fits.
void FillUp(const fs::path& dir) {
    std::FILE* filler = std::fopen((dir / "filler").c_str(), "wb");
    if (!filler) return;
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
}

struct Fault {
    const char* name;
    int reason;                                        // errno whose text the message must carry
    const char* report;                                // where the report goes, below the scratch directory
    const char* named;                                 // the path the message must name
    const char* kept;                                  // the file whose content must survive
    std::function<bool(const fs::path& dir)> arrange;  // false: not possible here
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

const Fault kFaults[] = {
    // A file stands where a directory of the path should be; unlike a
    // directory without write permission this stops root as well.
    {"DirectoryCannotBeCreated", ENOTDIR, "cache/vemo/quenby.htm", "cache/vemo", "cache",
     [](const fs::path& dir) {
         Write(dir / "cache", kFormer);
         return true;
     }},
    {"FileIsReadOnly", EACCES, "quenby.htm", "quenby.htm", "quenby.htm",
     [](const fs::path& dir) {
         Write(dir / "quenby.htm", kFormer);
         fs::permissions(dir / "quenby.htm", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return true;
     }},
    {"PathIsADirectory", EISDIR, "quenby.htm", "quenby.htm", "quenby.htm/inside",
     [](const fs::path& dir) {
         fs::create_directory(dir / "quenby.htm");
         Write(dir / "quenby.htm" / "inside", kFormer);
         return true;
     }},
    // Stands in for a quota: the bytes stop partway through the file.
    {"FileSizeLimit", EFBIG, "quenby.htm", "quenby.htm", "quenby.htm",
     [](const fs::path& dir) {
         Write(dir / "quenby.htm", kFormer);
         std::signal(SIGXFSZ, SIG_IGN);  // fail the write instead of ending the process
         const rlimit limit{1000, 1000};
         return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
     }},
    {"DiskFull", ENOSPC, "quenby.htm", "quenby.htm", "quenby.htm",
     [](const fs::path& dir) {
         if (!MountTinyFileSystem(dir)) return false;
         Write(dir / "quenby.htm", kFormer);
         FillUp(dir);
         return true;
     }},
};

// Arranges the fault and writes the report in a child; nullopt when the fault
// cannot be arranged in this environment.
std::optional<Observed> WriteUnderFault(const Fault& fault, const fs::path& dir, const std::string& bytes) {
    const std::optional<std::string> received = RunInChild([&]() -> std::optional<std::string> {
        if (!fault.arrange(dir)) return std::nullopt;
        const WriteResult result = WriteReportFile(dir / fault.report, bytes);
        std::string message = result.ok ? "1" : "0";
        message += '\0' + result.error + '\0' + Read(dir / fault.kept) + '\0';
        for (const auto& entry : fs::directory_iterator(dir)) message += entry.path().filename().string() + '\0';
        return message;
    });
    if (!received) return std::nullopt;

    std::vector<std::string> fields;
    for (std::size_t start = 0, end; (end = received->find('\0', start)) != std::string::npos; start = end + 1) {
        fields.push_back(received->substr(start, end - start));
    }
    if (fields.size() < 3) return Observed{false, "(the child reported nothing)", {}, {}};
    return Observed{fields[0] == "1", fields[1], fields[2], {fields.begin() + 3, fields.end()}};
}

class ReportFileFault : public testing::TestWithParam<Fault> {
protected:
    ScratchDir scratch_;
};

TEST_P(ReportFileFault, FailsNamingPathAndReasonAndKeepsWhatWasThere) {
    const Fault& fault = GetParam();
    const fs::path dir = scratch_.path();
    // Larger than any stdio buffer, so that the bytes reach the file system.
    const std::optional<Observed> seen = WriteUnderFault(fault, dir, std::string(20000, 'r'));
    if (!seen) GTEST_SKIP() << "cannot be arranged here (no tmpfs mount, no file size limit)";

    EXPECT_FALSE(seen->ok);
    const std::string& error = seen->error;
    EXPECT_EQ(error.rfind(kMsgReportNotWritten, 0), 0u) << error;
    EXPECT_NE(error.find((dir / fault.named).string()), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(fault.reason)), std::string::npos) << error;
    EXPECT_EQ(seen->kept, kFormer);
    // Nothing but what the fault put there: no temporary, no partial report.
    for (const std::string& name : seen->entries) {
        EXPECT_TRUE(name == "quenby.htm" || name == "cache" || name == "filler") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ReportFileFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

// A link planted where the report goes is replaced by the report; whatever
// it points to, file, read-only file, directory or nothing, stays as it was.
struct PlantedLink {
    const char* name;
    std::function<fs::path(const fs::path& dir)> plantTarget;  // gives the link's target
};

void PrintTo(const PlantedLink& l, std::ostream* os) { *os << l.name; }

const PlantedLink kLinks[] = {
    {"ToAFile",
     [](const fs::path& dir) {
         Write(dir / "victim", kFormer);
         return dir / "victim";
     }},
    {"ToAReadOnlyFile",
     [](const fs::path& dir) {
         Write(dir / "victim", kFormer);
         fs::permissions(dir / "victim", fs::perms::owner_read);
         return dir / "victim";
     }},
    {"ToADirectory",
     [](const fs::path& dir) {
         fs::create_directory(dir / "victim");
         Write(dir / "victim" / "inside", kFormer);
         return dir / "victim";
     }},
    {"Dangling", [](const fs::path& dir) { return dir / "victim"; }},
};

class ReportFileLink : public testing::TestWithParam<PlantedLink> {
protected:
    ScratchDir scratch_;
};

TEST_P(ReportFileLink, IsReplacedNeverWrittenThrough) {
    const fs::path dir = scratch_.path();
    const fs::path target = GetParam().plantTarget(dir);
    const bool targetExisted = fs::exists(target);
    const std::string before = fs::is_regular_file(target) ? Read(target) : "";
    const fs::path report = dir / kReportFileName;
    fs::create_symlink(target, report);

    const WriteResult result = WriteReportFile(report, "<p>new report");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_FALSE(fs::is_symlink(report));
    EXPECT_EQ(Read(report), "<p>new report");
    EXPECT_EQ(fs::exists(target), targetExisted);
    if (fs::is_regular_file(target)) {
        EXPECT_EQ(Read(target), before);
    }
    if (fs::is_directory(target)) {
        EXPECT_EQ(Read(target / "inside"), kFormer);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, ReportFileLink, testing::ValuesIn(kLinks),
                         [](const testing::TestParamInfo<PlantedLink>& info) { return info.param.name; });

}  // namespace
}  // namespace vemo
