#include "batch_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string_view>

#include "console.h"
#include "input_file.h"
#include "vemo/batch.h"
#include "vemo/batch_summary.h"
#include "vemo/case_file.h"
#include "vemo/force_table.h"
#include "vemo/native_file.h"
#include "vemo/number_format.h"
#include "vemo/refused_report.h"
#include "vemo/report_file.h"
#include "vemo/text_file.h"

namespace vemo::cli {

namespace {

namespace fs = std::filesystem;

constexpr int kExitRefused = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitNotWritten = 3;
constexpr unsigned kMostJobs = 256;

struct BatchCommand {
    std::vector<std::string> files;
    std::string outDir;
    unsigned jobs = 0;
    BatchReports reports = BatchReports::Failing;
};

int BadUsage(const std::string& what) {
    Complain("vemo-calc batch: " + what);
    WriteText(Stream::Error, "Try 'vemo-calc --help'.\n");
    return kExitBadInput;
}

std::optional<BatchReports> ReportsFromKey(std::string_view key) {
    if (key == "none") return BatchReports::None;
    if (key == "failing") return BatchReports::Failing;
    if (key == "all") return BatchReports::All;
    return std::nullopt;
}

// The command line, or the exit status of a bad one.
std::optional<int> ParseCommand(const std::vector<std::string>& args, BatchCommand& command) {
    bool haveOut = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool takesValue = arg == "-o" || arg == "--jobs" || arg == "--reports";
        if (takesValue && i + 1 >= args.size()) return BadUsage(std::string(arg) + " needs a value");
        if (arg == "-o") {
            if (haveOut) return BadUsage("-o given twice");
            command.outDir = args[++i];
            haveOut = true;
        } else if (arg == "--jobs") {
            const std::string& value = args[++i];
            unsigned jobs = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
            if (error != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > kMostJobs) {
                return BadUsage("--jobs must be a whole number from 1 to " + FormatInt(kMostJobs));
            }
            command.jobs = jobs;
        } else if (arg == "--reports") {
            const auto reports = ReportsFromKey(args[++i]);
            if (!reports) return BadUsage("--reports must be none, failing or all");
            command.reports = *reports;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return BadUsage("unknown option " + std::string(arg));
        } else {
            command.files.push_back(args[i]);
        }
    }
    if (command.files.empty()) return BadUsage("no design or case file given");
    if (!haveOut) return BadUsage("-o OUTDIR is needed");
    return std::nullopt;
}

bool NamedJson(const std::string& file) {
    std::string extension = fs::path(file).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".json";
}

// Where the summaries and the reports go, and what has gone there.
class Outputs {
public:
    Outputs(const fs::path& dir, BatchReports reports)
        : dir_(dir),
          reports_(reports),
          json_(ReplacingFile::Open(dir / "summary.json")),
          csv_(ReplacingFile::Open(dir / "summary.csv")) {
        if (!json_.error().empty()) error_ = json_.error();
        if (!csv_.error().empty() && error_.empty()) error_ = csv_.error();
        if (error_.empty()) Append(BatchSummaryJsonHead(), BatchSummaryCsvHead());
    }
    const std::string& error() const { return error_; }
    int refused() const { return refused_; }
    int failing() const { return failing_; }
    int done() const { return done_; }

    bool Take(const BatchJointResult& result) {
        if (!result.done) {
            ++refused_;
            Complain(result.message);
        } else {
            ++done_;
        }
        if (result.fails()) ++failing_;
        Append(BatchSummaryJsonJoint(result, result.index == 0), BatchSummaryCsvRow(result));
        const bool wanted = reports_ == BatchReports::All || (reports_ == BatchReports::Failing && result.fails());
        if (error_.empty() && wanted) {
            const std::string page = result.done ? std::string() : RefusedJointReport(result.joint, result.message);
            const WriteResult written = WriteReportFile(dir_ / PathFromUtf8(UniqueName(result.joint)),
                                                        result.done ? result.outcome.report : page);
            if (!written.ok) error_ = written.error;
        }
        return error_.empty();
    }

    bool Finish() {
        if (!error_.empty()) return false;
        Append(BatchSummaryJsonTail(), {});
        for (ReplacingFile* file : {&json_, &csv_}) {
            if (!error_.empty()) break;
            if (const WriteResult committed = file->Commit(); !committed.ok) error_ = committed.error;
        }
        return error_.empty();
    }

private:
    void Append(const std::string& json, const std::string& csv) {
        if (!error_.empty()) return;
        if (!json_.Append(json)) error_ = json_.error();
        if (error_.empty() && !csv_.Append(csv)) error_ = csv_.error();
    }

    // The joint's file name, another for each joint that comes to the same
    // one; names are compared as Windows does, without regard to case.
    std::string UniqueName(const std::string& joint) {
        const std::string name = BatchReportFileName(joint);
        const std::string stem = name.substr(0, name.size() - 4);
        std::string unique = name;
        for (int k = 2; !used_.insert(Folded(unique)).second; ++k) unique = stem + "~" + FormatInt(k) + ".htm";
        return unique;
    }
    static std::string Folded(std::string name) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return name;
    }

    fs::path dir_;
    BatchReports reports_;
    ReplacingFile json_;
    ReplacingFile csv_;
    std::set<std::string> used_;
    std::string error_;
    int refused_ = 0;
    int failing_ = 0;
    int done_ = 0;
};

BatchJointInput CaseFileInput(const std::string& file) {
    std::string joint = PathToUtf8(PathFromUtf8(file).stem());
    std::string json;
    if (!ReadInputFile(file, json)) {
        BatchJointInput input;
        input.refusal = JointRefusal(joint, file + ": cannot be read");
        input.joint = std::move(joint);
        return input;
    }
    return CaseFileJoint(std::move(joint), json);
}

int Run(const BatchCommand& command, std::size_t count, const std::function<BatchJointInput(std::size_t)>& input) {
    Outputs outputs(PathFromUtf8(command.outDir), command.reports);
    if (!outputs.error().empty()) {
        Complain(outputs.error());
        return kExitNotWritten;
    }
    const BatchOptions options{command.jobs, command.reports, nullptr};
    RunBatch(count, input, options, [&outputs](BatchJointResult&& result) { return outputs.Take(result); });
    if (!outputs.Finish()) {
        Complain(outputs.error());
        return kExitNotWritten;
    }
    WriteText(Stream::Output, FormatInt(static_cast<int>(count)) + " joints: " + FormatInt(outputs.done()) + " done, " +
                                  FormatInt(outputs.refused()) + " refused, " + FormatInt(outputs.failing()) +
                                  " failing or refused\n");
    return outputs.refused() > 0 ? kExitRefused : 0;
}

}  // namespace

int RunBatchCommand(const std::vector<std::string>& args) {
    BatchCommand command;
    if (const auto bad = ParseCommand(args, command)) return *bad;

    const bool designAndTable = command.files.size() == 2 && !NamedJson(command.files[1]);
    if (!designAndTable) {
        return Run(command, command.files.size(),
                   [&command](std::size_t i) { return CaseFileInput(command.files[i]); });
    }

    const std::string& designPath = command.files[0];
    const std::string& tablePath = command.files[1];
    std::string text;
    if (!ReadInputFile(designPath, text)) {
        Complain("vemo-calc: " + designPath + ": cannot be read");
        return kExitBadInput;
    }
    CalcCase design;
    try {
        std::vector<LenientNumber> lenient;
        design = ParseCase(text, &lenient);
        // Every joint would be computed from it: a text read by its leading
        // number is refused, not warned of.
        if (!lenient.empty()) {
            Complain("vemo-calc: " + designPath + ": " + lenient.front().field + ": \"" + lenient.front().text +
                     "\" is not wholly a number");
            return kExitBadInput;
        }
    } catch (const CaseError& e) {
        Complain("vemo-calc: " + designPath + ": " + e.what());
        return kExitBadInput;
    }
    if (const auto why = CheckJointDesign(design)) {
        Complain("vemo-calc: " + designPath + ": " + *why);
        return kExitBadInput;
    }
    if (!ReadInputFile(tablePath, text)) {
        Complain("vemo-calc: " + tablePath + ": cannot be read");
        return kExitBadInput;
    }
    const ForceTable table = ReadForceTable(DecodeTextFile(std::move(text)));
    if (!table.error().empty()) {
        Complain("vemo-calc: " + tablePath + ": " + table.error());
        return kExitBadInput;
    }
    return Run(command, table.jointCount(), [&](std::size_t i) { return ForceTableJoint(design, table, i); });
}

}  // namespace vemo::cli
