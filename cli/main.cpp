// vemo-calc: the bolt group calculation from the command line.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch_command.h"
#include "console.h"
#include "input_file.h"
#include "usage.h"
#include "vemo/calculation.h"
#include "vemo/case_file.h"
#include "vemo/case_summary.h"
#include "vemo/native_file.h"
#include "vemo/report_file.h"

namespace {

using vemo::cli::Complain;

// These are the exit statuses the usage text lists, with 0 for success.
constexpr int kExitStopped = 1;     // an input check stopped the run, or it was refused
constexpr int kExitBadCase = 2;     // the case file or the command line is not valid
constexpr int kExitNotWritten = 3;  // the report could not be written

// Prints the message, then a hint line, and always gives status 2.
int BadUsage(const std::string& what) {
    Complain("vemo-calc: " + what);
    vemo::cli::WriteText(vemo::cli::Stream::Error, "Try 'vemo-calc --help'.\n");
    return kExitBadCase;
}

}  // namespace

int main(int argc, char** argv) {
    vemo::cli::UseBinaryStandardStreams();
    const std::vector<std::string> args = vemo::cli::Utf8Arguments(argc, argv);
    // "batch" counts only as the first argument. Everything after it goes to RunBatchCommand
    // without being parsed here.
    if (!args.empty() && args.front() == "batch") {
        return vemo::cli::RunBatchCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    }
    std::string casePath;
    std::string outPath;
    bool haveCase = false, haveOut = false, summary = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // --help ends the run with status 0 wherever it stands, unless an earlier argument has
        // already returned an error.
        if (arg == "--help" || arg == "-h") {
            vemo::cli::WriteText(vemo::cli::Stream::Output, vemo::cli::kUsage);
            return 0;
        }
        if (arg == "--summary") {
            summary = true;
        } else if (arg == "-o") {
            if (i + 1 >= args.size()) return BadUsage("-o needs a file name");
            if (haveOut) return BadUsage("-o given twice");
            outPath = args[++i];
            haveOut = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return BadUsage("unknown option " + std::string(arg));
        } else if (haveCase) {
            return BadUsage("only one case file may be given");
        } else {
            casePath = arg;
            haveCase = true;
        }
    }
    if (!haveCase) return BadUsage("no case file given");

    std::string json;
    if (!vemo::cli::ReadInputFile(casePath, json)) {
        Complain("vemo-calc: " + casePath + ": cannot be read");
        return kExitBadCase;
    }

    vemo::CalcCase calcCase;
    // ParseCase lists each number it could read only by its leading part. Each one gets a warning
    // below, but the run goes on.
    std::vector<vemo::LenientNumber> lenient;
    try {
        calcCase = vemo::ParseCase(json, &lenient);
    } catch (const vemo::CaseError& e) {
        Complain("vemo-calc: " + casePath + ": " + e.what());
        return kExitBadCase;
    }
    // Files and scripts may rely on the leading-number reading; it stands,
    // but is not silent.
    for (const vemo::LenientNumber& number : lenient) {
        Complain("vemo-calc: " + casePath + ": warning: " + vemo::LenientNumberWarning(number));
    }

    const vemo::CalcOutcome outcome = vemo::Calculate(calcCase);
    // Stopped and Refused both exit with 1, before anything is written.
    if (outcome.status != vemo::CalcOutcome::Status::Done) {
        Complain(outcome.message);
        return kExitStopped;
    }

    const std::string& report = outcome.report;
    if (haveOut) {
        const vemo::WriteResult written = vemo::WriteReportFile(vemo::PathFromUtf8(outPath), report);
        if (!written.ok) {
            Complain(written.error);
            return kExitNotWritten;
        }
        // With -o and no --summary, standard output stays empty. With both, the summary still goes
        // to standard output.
        if (!summary) return 0;
    }
    if (summary) {
        std::cout << vemo::CaseSummaryJson(calcCase, outcome) << '\n';
    } else {
        std::cout.write(report.data(), static_cast<std::streamsize>(report.size()));
    }
    // The flush makes a failed write, such as one to a closed pipe, show in the stream's state
    // before the check below.
    std::cout.flush();
    if (!std::cout) {
        Complain("vemo-calc: standard output could not be written");
        return kExitNotWritten;
    }
    return 0;
}
