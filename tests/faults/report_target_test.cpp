// Writing the report where the path names no regular file: a device, a pipe,
// a socket, a stream the caller holds open, a block device. A stream is
// written into and stays what it was; what cannot take a report is refused
// and left alone. Each case runs in a child of its own: the descriptors, the
// mount namespace and the signal mask it sets up never reach another test.
// No case names the system's /dev/null or /dev/stdout itself: a mistake here
// must never replace them for the whole machine.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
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

const std::string kFormer = "<p>former output\n";
const std::string kReport = "<font style='font-size:13px;color=Brown;'>report</font>";

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::string ReadAvailable(int fd) {
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
    return got;
}

// What stands at a path: its kind, and for a link where it points.
std::string Describe(const fs::path& p) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(p, ec);
    std::string text = std::to_string(static_cast<int>(status.type()));
    if (fs::is_symlink(status)) text += " -> " + fs::read_symlink(p, ec).string();
    return text;
}

std::set<std::string> Entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// Set up by a case: how to read back what reached the stream, if anything.
struct Arranged {
    std::function<std::string()> received;
};

struct TargetCase {
    const char* name;
    // Puts the target at out (below dir); nullopt when that is not possible here.
    std::function<std::optional<Arranged>(const fs::path& dir, const fs::path& out)> arrange;
    bool written;
    std::string reason;       // of a refusal: the text the message gives as the reason
    std::string streamHolds;  // afterwards, when the case can read its stream back
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

// A FIFO with its reader already there (opened without waiting), read back
// once the report was written.
std::optional<Arranged> FifoWithReader(const fs::path& fifo) {
    if (::mkfifo(fifo.c_str(), 0600) != 0) return std::nullopt;
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (reader < 0) return std::nullopt;
    return Arranged{[reader] { return ReadAvailable(reader); }};
}

// A file opened for appending, as a shell's >> opens standard output, and a
// link to its descriptor as the system's /dev/stdout and /dev/fd/N are.
std::optional<Arranged> OpenStream(const fs::path& dir, const fs::path& out, const std::string& descriptorDir) {
    const fs::path captured = dir / "captured";
    Write(captured, kFormer);
    const int fd = ::open(captured.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0 || !fs::exists(descriptorDir)) return std::nullopt;
    fs::create_symlink(descriptorDir + "/" + std::to_string(fd), out);
    return Arranged{[captured] { return Read(captured); }};
}

const TargetCase kTargets[] = {
    {"CharacterDevice",
     [](const fs::path&, const fs::path& out) -> std::optional<Arranged> {
         // The system's /dev/null, bound over a file of this test only: were it
         // renamed over, the rename would fail on the mount point.
         Write(out, "");
         if (!EnterPrivateMountNamespace() || ::mount("/dev/null", out.c_str(), nullptr, MS_BIND, nullptr) != 0) {
             return std::nullopt;
         }
         return Arranged{};
     },
     true, "", ""},
    {"LinkToACharacterDevice",
     [](const fs::path&, const fs::path& out) -> std::optional<Arranged> {
         fs::create_symlink("/dev/null", out);
         return Arranged{};
     },
     true, "", ""},
    {"Fifo", [](const fs::path&, const fs::path& out) { return FifoWithReader(out); }, true, "", kReport},
    {"LinkToAFifo",
     [](const fs::path& dir, const fs::path& out) {
         auto arranged = FifoWithReader(dir / "fifo");
         fs::create_symlink(dir / "fifo", out);
         return arranged;
     },
     true, "", kReport},
    // What /dev/stdout is when standard output goes to a file: appended to,
    // never replaced, whatever the descriptor leads to.
    {"OpenStreamThroughProc",
     [](const fs::path& dir, const fs::path& out) { return OpenStream(dir, out, "/proc/self/fd"); }, true, "",
     kFormer + kReport},
    {"OpenStreamThroughDevFd", [](const fs::path& dir, const fs::path& out) { return OpenStream(dir, out, "/dev/fd"); },
     true, "", kFormer + kReport},
    // A pipe whose reader has gone: a failure to report, not a signal that
    // ends the program.
    {"PipeWithoutReader",
     [](const fs::path&, const fs::path& out) -> std::optional<Arranged> {
         int ends[2];
         if (::pipe(ends) != 0) return std::nullopt;
         ::close(ends[0]);
         fs::create_symlink("/proc/self/fd/" + std::to_string(ends[1]), out);
         return Arranged{};
     },
     false, std::strerror(EPIPE), ""},
    {"Socket",
     [](const fs::path&, const fs::path& out) -> std::optional<Arranged> {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (fd < 0 || out.string().size() >= sizeof address.sun_path) return std::nullopt;
         std::strcpy(address.sun_path, out.c_str());
         if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return std::nullopt;
         return Arranged{};
     },
     false, std::strerror(ENXIO), ""},
    {"BlockDevice",
     [](const fs::path&, const fs::path& out) -> std::optional<Arranged> {
         if (::mknod(out.c_str(), S_IFBLK | 0600, makedev(7, 0)) != 0) return std::nullopt;  // needs root
         return Arranged{};
     },
     false, kMsgReasonBlockDevice, ""},
};

// What the child saw, field by field.
struct Seen {
    bool ok = false;
    std::string error, kindBefore, kindAfter, received;
    bool sameEntries = false;
};

class ReportTarget : public testing::TestWithParam<TargetCase> {
protected:
    ScratchDir scratch_;
};

TEST_P(ReportTarget, StreamsAreWrittenIntoAndNothingIsReplaced) {
    const TargetCase& target = GetParam();
    const fs::path dir = scratch_.path();
    const fs::path out = dir / "out";
    const std::optional<std::string> said = RunInChild([&]() -> std::optional<std::string> {
        const std::optional<Arranged> arranged = target.arrange(dir, out);
        if (!arranged) return std::nullopt;
        const std::string kindBefore = Describe(out);
        const std::set<std::string> entriesBefore = Entries(dir);
        const WriteResult result = WriteReportFile(out, kReport);
        const std::string received = arranged->received ? arranged->received() : "";
        const bool sameEntries = Entries(dir) == entriesBefore;
        return std::string(result.ok ? "1" : "0") + '\0' + result.error + '\0' + kindBefore + '\0' + Describe(out) +
               '\0' + received + '\0' + (sameEntries ? "1" : "0");
    });
    if (!said) GTEST_SKIP() << "cannot be arranged here (no mount namespace, not root)";
    std::vector<std::string> fields;
    for (std::size_t start = 0, end; (end = said->find('\0', start)) != std::string::npos; start = end + 1) {
        fields.push_back(said->substr(start, end - start));
    }
    fields.push_back(said->substr(said->rfind('\0') + 1));
    ASSERT_EQ(fields.size(), 6u) << *said;
    const Seen seen{fields[0] == "1", fields[1], fields[2], fields[3], fields[4], fields[5] == "1"};

    EXPECT_EQ(seen.ok, target.written) << seen.error;
    if (!target.written) {
        EXPECT_EQ(seen.error.rfind(kMsgReportNotWritten, 0), 0u) << seen.error;
        EXPECT_NE(seen.error.find(out.string()), std::string::npos) << seen.error;
        EXPECT_NE(seen.error.find(target.reason), std::string::npos) << seen.error;
    }
    EXPECT_EQ(seen.kindAfter, seen.kindBefore);
    EXPECT_TRUE(seen.sameEntries) << "a file was created or removed beside the target";
    if (!target.streamHolds.empty()) {
        EXPECT_EQ(seen.received, target.streamHolds);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ReportTarget, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// The temporary file beside the report must not make the name longer than
// the file system allows.
class LongestName : public testing::TestWithParam<const char*> {
protected:
    ScratchDir scratch_;
};

TEST_P(LongestName, IsCreatedAndReplaced) {
    std::string name;
    while (name.size() + std::strlen(GetParam()) <= 255) name += GetParam();
    while (name.size() < 255) name += 'x';
    ASSERT_EQ(::pathconf(scratch_.path().c_str(), _PC_NAME_MAX), 255);
    const fs::path out = scratch_.path() / name;
    for (const std::string& report : {kFormer, kReport}) {
        const WriteResult result = WriteReportFile(out, report);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(Read(out), report);
    }
    EXPECT_EQ(Entries(scratch_.path()), std::set<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Names, LongestName, testing::Values("a", "螺栓"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("Ascii") : std::string("Chinese");
                         });

}  // namespace
}  // namespace vemo
