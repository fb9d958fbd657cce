// vemo-calc: the bolt group calculation from the command line.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "vemo/calculation.h"
#include "vemo/case_file.h"
#include "vemo/control_escape.h"
#include "vemo/case_summary.h"
#include "vemo/native_file.h"
#include "vemo/report_file.h"

namespace {

constexpr int kExitStopped = 1;     // an input check stopped the run, or it was refused
constexpr int kExitBadCase = 2;     // the case file or the command line is not valid
constexpr int kExitNotWritten = 3;  // the report could not be written

constexpr const char* kUsage = R"(Usage: vemo-calc CASE.json [-o OUT] [--summary]
       vemo-calc --help

Computes the forces of a bolt group and writes the report as one line of
GBK-encoded HTML, exactly as the desktop application's report file holds it.
CASE "-" reads the case from standard input. With -o the report replaces OUT
atomically; a device, a pipe or /dev/stdout is written into instead, and a
directory is an error. Without -o the report goes to standard output.

--summary prints one line of JSON on standard output instead of the report
(with -o the report still goes to OUT):
  {"type", "kind", "bolts", "governingBolt", "maxForce"}, and with a check
  "check": {"shearCapacity", "bearingCapacity" (null for friction),
            "tensionCapacity", "governingBolt", "utilization", "passes"}
  Forces and capacities in kN as plain numbers, not the report's texts.

Case file (JSON), as the desktop application saves it:
  {"format": "vemo-case", "version": 1,    a file without them is version 1
   "type": "shear" | "tension",            default "shear"
   "kind": "high-strength" | "ordinary",   default "high-strength"
   "N": "100", "V": "50", "M": "20",       load texts as typed (kN, kN, kN*m);
                                           a missing text is empty; a text
                                           that is not wholly a number is
                                           read by its leading number, with
                                           a warning on standard error
   "bolts": [[0, 0], [100, 0], ["0", "200"]]}
  A coordinate (mm) is a number, or a text read like the X and Y fields; an
  empty text is an error. At most 100 bolts, taken as given (no duplicate
  rule). Instead of "bolts", a grid built like the quick modeling command:
   "grid": {"rows": "2", "columns": "3", "rowSpacing": "80", "columnSpacing": "100"}
  The file holds this one object and nothing after it but white space. A
  coordinate beyond the range of a number (a text such as "1e999") is an
  error.
  Optionally the bolts' capacity check to GB 50017-2017:
   "check": {"connection": "friction" | "bearing" | "ordinary",
             "grade": "4.6" | "4.8" | "5.6" | "8.8" (ordinary),
                      "8.8" | "10.9" (bearing), "8.8S" | "10.9S" (friction),
             "diameter": 16 | 20 | 22 | 24 | 27 | 30,
             "steel": "Q235" | "Q355" | "Q390" | "Q420" | "Q460",
             ordinary and bearing:
             "shearPlanes": 1, "bearingThickness": 12 (mm),
             bearing also "threadsInShearPlane": false,
             friction:
             "frictionPlanes": 1, "surface": "grit" | "shot" | "wire-brush"
             or "slipCoefficient": 0.45 (0 < mu <= 0.5),
             "hole": "standard" | "oversized" | "slot-perpendicular" | "slot-parallel"}
  The connection must fit "kind"; members it does not use may be left out.

Exit status:
  0  report (or summary) written
  1  run stopped by an input check (请输入作用力！, 未输入螺栓！) or refused
     because a bolt's force would not be a number; the message goes to
     standard error and nothing is written
  2  the case file or the command line is not valid; nothing is written
  3  the report could not be written (the path and the reason are given)
)";

// One line of standard error. Paths and case texts are the user's own and
// may hold anything; a terminal is shown no control character of theirs.
void Complain(const std::string& line) {
    vemo::cli::WriteText(vemo::cli::Stream::Error, vemo::EscapeControlCharacters(line) + '\n');
}

int BadUsage(const std::string& what) {
    Complain("vemo-calc: " + what);
    vemo::cli::WriteText(vemo::cli::Stream::Error, "Try 'vemo-calc --help'.\n");
    return kExitBadCase;
}

bool ReadAll(const std::string& source, std::string& text) {
    if (source == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::ifstream in(vemo::PathFromUtf8(source), std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    vemo::cli::UseBinaryStandardStreams();
    const std::vector<std::string> args = vemo::cli::Utf8Arguments(argc, argv);
    std::string casePath;
    std::string outPath;
    bool haveCase = false, haveOut = false, summary = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            vemo::cli::WriteText(vemo::cli::Stream::Output, kUsage);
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
    if (!ReadAll(casePath, json)) {
        Complain("vemo-calc: " + casePath + ": cannot be read");
        return kExitBadCase;
    }

    vemo::CalcCase calcCase;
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
        if (!summary) return 0;
    }
    if (summary) {
        std::cout << vemo::CaseSummaryJson(calcCase, outcome) << '\n';
    } else {
        std::cout.write(report.data(), static_cast<std::streamsize>(report.size()));
    }
    std::cout.flush();
    if (!std::cout) {
        Complain("vemo-calc: standard output could not be written");
        return kExitNotWritten;
    }
    return 0;
}
