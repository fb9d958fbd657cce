#pragma once

#include <optional>
#include <span>
#include <string>

#include "report/report_text.h"
#include "vemo/detailing_inputs.h"
#include "vemo/group_analysis.h"
#include "vemo/load_texts.h"
#include "vemo/project_block.h"

// The frame that both calculation types share: the two opening sections,
// the helpers both types' sections are written with, and the header and
// footer around them. Every number written comes from the group's analysis;
// nothing here computes a force.

namespace vemo {

// The report a run writes: the plain one, byte for byte as it always was,
// or, with the capacity check, the 计算书: titled, with a sketch of the
// layout, and every bolt's block labelled with the bolt's own number.
enum class ReportForm { Plain, Sheet };

void AppendLoadEcho(ReportText& body, const LoadTexts& loads);

// Appends the centroid section and gives the centroid.
Centroid AppendCentroidSection(ReportText& body, std::span<const BoltPoint> bolts);

// Appends the terms "(v－ref)<sup>2</sup>" of every bolt as the derivation
// takes it, joined by "＋".
void AppendSquaredDeviations(ReportText& body, std::span<const BoltAnalysis> bolts, double BoltAnalysis::*coordinate,
                             double reference);

// A sum-of-squares section: the title, the terms, then "<br> ＝ sum mm<sup>2</sup>".
void AppendSquaredDeviationSection(ReportText& body, GbkLiteral title, std::span<const BoltAnalysis> bolts,
                                   double BoltAnalysis::*coordinate, double reference, double sum);

// The header up to the body, and the footer from the body's end on. The
// footer's sentence that sends the reader elsewhere for the bolts' capacity
// is left out when the report checks it itself.
void AppendReportHeader(ReportText& report);
// The 计算书's opening in the header's place: its title, then the project's
// name and the member's number when given.
void AppendSheetTitle(ReportText& report, const ProjectBlock& project);
// The layout sketch with its caption, the governing bolt ringed in its
// verdict's colour, and the plate's outline when the detailing check has one.
void AppendLayoutSketch(ReportText& report, std::span<const BoltPoint> bolts, int governingBolt, bool passes,
                        const std::optional<PlateOutline>& plate);
void AppendReportFooter(ReportText& report, bool capacityChecked);

// The project block above the body: one table row for each field filled,
// the texts as typed. project is not empty.
void AppendProjectBlock(ReportText& report, const ProjectBlock& project);

// The bolts' sections of the calculation type, from the centroid section's
// end to the result lines, written from the analysis of a group that was not
// refused. The 计算书 (ReportForm::Sheet) also states the high-strength
// end-plate rule as the envelope it is, where the plain report keeps the
// line it always had.
void AppendShearSections(ReportText& body, const GroupAnalysis& analysis, ReportForm form);
void AppendTensionSections(ReportText& body, const GroupAnalysis& analysis, ReportForm form);

// The whole derivation of one row: the load echo, the centroid section and
// the type's sections.
void AppendDerivation(ReportText& body, const LoadTexts& loads, std::span<const BoltPoint> bolts,
                      const GroupAnalysis& analysis, ReportForm form);

// The message naming the part of the report where a value was not a finite number.
std::string NotFiniteMessage(const ReportTopic& part);

// "<br><hr><li>计算第k个螺栓:", the opening of a bolt's block; the 计算书's
// stands in no list item, which a browser would give a bullet.
void AppendBoltHeading(ReportText& body, int number, ReportForm form);

// A label of a bolt's block, each "#" in it written as the bolt's number.
void AppendBoltLabel(ReportText& body, GbkLiteral label, int number);

// "label| value－reference | ＝ distance (mm)", the label's "#" the bolt's number.
void AppendDistanceLine(ReportText& body, GbkLiteral label, int number, double value, std::string_view referenceText,
                        double distance);

// Appends the result line: the opening, "k号螺栓，N<sub>max</sub>=" and the force.
void AppendLargestForceLine(ReportText& body, GbkLiteral opening, const GroupAnalysis& analysis);

// A load shared equally: the title, "load/n", the result opening and the
// share in kN.
void AppendShareSection(ReportText& body, GbkLiteral title, double load, int n, GbkLiteral resultOpening, double share);

}  // namespace vemo
