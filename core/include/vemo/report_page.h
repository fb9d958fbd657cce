#pragma once

#include <string>
#include <string_view>

#include "vemo/project_block.h"

namespace vemo {

// The report as a 计算书 is assembled from it: the title and page header a
// printed or exported copy carries, and the report file made a standalone
// HTML document. The report file itself never changes.

// "螺栓计算书", with the block's project and member when filled
// ("螺栓计算书 – 某厂房 GJ-1"), UTF-8.
std::string ReportTitle(const ProjectBlock& project);

// What the report is about, as a document's properties say it:
// "螺栓群连接计算", with the same naming as the title.
std::string ReportSubject(const ProjectBlock& project);

// The name a copy of the report is offered under, without extension: the
// block's member, else its project (characters a file name cannot hold
// replaced by "_"), else "螺栓计算书".
std::string ReportBaseName(const ProjectBlock& project);

// Under every printed page: kPageNumberHead, the page's number,
// kPageNumberMiddle, the count of pages, kPageNumberTail
// ("第 2 页 / 共 3 页").
inline constexpr const char* kPageNumberHead = "第 ";
inline constexpr const char* kPageNumberMiddle = " 页 / 共 ";
inline constexpr const char* kPageNumberTail = " 页";

// The filled fields of the block in one line, "工程名称：…　设计：…" (UTF-8);
// empty when none is filled.
std::string ProjectBlockLine(const ProjectBlock& project);

// The report's markup as a browser reads it: its style attributes write
// "color=Brown" where CSS has "color:Brown", which browsers drop. Typed texts
// cannot open a style attribute (their quotes are escaped), so only the
// report's own styles change. Works on the report's GBK bytes as on UTF-8:
// no byte of a GBK character's second half is a quote.
std::string WithCssColours(std::string_view html);

// The report file's GBK bytes as a standalone HTML document, in GBK: an html
// element, a head declaring the character set and the title (UTF-8), the
// colours in valid CSS, the layout sketch inline as SVG (WithSketchInline)
// and the report's markup otherwise as it is.
std::string StandaloneHtml(std::string_view reportGbk, std::string_view title);

}  // namespace vemo
