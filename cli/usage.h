/*
 * Holds the help text as one constant, which main writes to standard output for --help or -h.
 */
#pragma once

// What vemo-calc --help prints.
namespace vemo::cli {

// A raw string literal, so quotes, backslashes and line breaks appear as typed. Output starts at
// "Usage:" and ends with the newline before the closing delimiter. The text goes through
// WriteText, which treats it as UTF-8, so the Chinese words reach a console intact. The exit
// statuses listed here are the kExit constants in main.cpp and the 0 it returns.
inline constexpr const char* kUsage = R"(Usage: vemo-calc CASE.json [-o OUT] [--summary]
       vemo-calc batch DESIGN.json FORCES.csv -o OUTDIR [--jobs N] [--reports none|failing|all]
       vemo-calc batch CASE.json... -o OUTDIR [--jobs N] [--reports none|failing|all]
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
  A case with combinations (or load cases) adds "rows": [{"row", "name",
  "situation", "N", "V", "M", "maxForce", "governingBolt", "utilization"}],
  "governingRow" and "governingRowByForce"; the members above then describe
  the governing row (by utilization with a check, else by force).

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

Version 2 ("version": 2) adds load combinations and load cases:
   "combinations": [{"name": "1.3D+1.5L",
                     "situation": "persistent" | "seismic" | "vertical-seismic",
                     "N": "-38", "V": "57", "M": "76"}]
                                           at most 200 rows, instead of top-level
                                           N, V, M; every text must be a number
   "gamma0": "0.9" | "1.0" | "1.1",        gamma0 of the persistent rows; default "1.0"
   "allRows": false | true,                every row's derivation, not only the governing one's
   "loadCases": [{"name": "D", "action": "G" | "Q" | "Qr" | "S" | "W" | "Eh" | "Ev",
                  "group": "", "psiC": "", "psiE": "", "N": "-20", "V": "30", "M": "40"}]
                                           the combinations generated from them,
                                           instead of N, V, M or "combinations"
   "generator": {"rules": "GB55001-2021" | "GB50009-2012", "designLife": 5 | 50 | 100,
                 "windInSeismic": "0" | "0.2", "heavyIndustrialFloor": false}
                                           only with "loadCases"; each may be left out
  A file of either version may hold the project block above the report:
   "project": {"name", "member", "designer", "checker", "date"}
                                           texts (工程名称, 节点/构件编号, 设计, 校对, 日期)
  A key this version does not know is an error; no version 3 key exists yet.

Exit status:
  0  report (or summary) written
  1  run stopped by an input check (请输入作用力！, 未输入螺栓！) or refused
     because a bolt's force would not be a number; the message goes to
     standard error and nothing is written
  2  the case file or the command line is not valid; nothing is written
  3  the report could not be written (the path and the reason are given)

Batch: a building's joints in one run, on every core.
  vemo-calc batch DESIGN.json FORCES.csv -o OUTDIR
    DESIGN is a case file with the layout, type, kind and check and no loads
    (no N, V, M, "combinations" or "loadCases"). FORCES is the force table,
    one line per joint and combination, six columns:
      节点 (joint), 组合 (combination name), 类别 (基本/非抗震, 地震/抗震,
      竖向地震/仅竖向地震, persistent, seismic, vertical-seismic; empty is 基本),
      N, V, M (kN, kN, kN*m)
    split by tabs, commas, semicolons or blanks; leading lines without a
    number are headings (Chinese, English or none); UTF-8 with or without a
    byte-order mark, UTF-16 with one, or GBK (Excel's CSV on Chinese
    Windows). Each joint's lines, wherever they stand, are its combination
    table, in the table's order. A joint with a bad line (a load that is not
    a number or empty, a category that is none of the above, a line of more
    or fewer than six cells, a cell holding a line break, more than 200
    lines) is refused, naming the joint, the line and the field; the others
    run. The second file is taken as the table when it is not named *.json.
  vemo-calc batch CASE.json... -o OUTDIR
    Several whole case files, each a joint named after its file; one that is
    not a valid case is refused and the others run.
  --jobs N      threads (default: one for each core)
  --reports     which joints get a report in OUTDIR: none, failing (default:
                those whose check fails and those refused; a refused joint's
                page says why and holds no result) or all
  Written into OUTDIR (created when missing), each file replaced atomically,
  nothing else in it touched:
    summary.json  {"joints": [{"joint", "status": "done" | "refused", "message",
                   "rows", "governingRow", "governingRowName", "governingBolt",
                   "maxForce", "utilization", "passes", "detailingPasses"}]}
                  in the table's order, numbers as --summary gives them; null
                  where a joint has none (utilization and passes without a
                  check; detailingPasses until the design checks detailing)
    summary.csv   the same columns under Chinese headings, UTF-8 with a
                  byte-order mark, for Excel
    JOINT.htm     a joint's report, named from the joint with the characters a
                  file name cannot hold replaced by "_" (~2, ~3 added when two
                  joints come to one name)
  Exit status: 0 every joint ran; 1 a joint was refused (each refusal goes to
  standard error); 2 the command line, the design or the table is not valid,
  nothing written; 3 an output could not be written (the files written
  before stay whole; the summaries keep their former content).
)";

}  // namespace vemo::cli
