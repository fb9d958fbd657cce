#include "vemo/report_page.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "vemo/gbk.h"
#include "vemo/layout_sketch.h"

namespace vemo {

namespace {

// HTML text with &, <, > and " escaped, as Qt's toHtmlEscaped escapes them.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// GBK bytes of UTF-8 text our own markup wraps; a character GBK cannot hold
// becomes a character reference.
std::string TextToGbk(std::string_view utf8) {
    std::string bytes;
    while (!utf8.empty()) {
        const Utf8Char c = DecodeUtf8Char(utf8);
        const std::size_t length = c.length > 0 ? c.length : 1;
        const std::optional<std::string> gbk = EncodeGbk(utf8.substr(0, length));
        if (gbk) {
            bytes += *gbk;
        } else {
            bytes += "&#" + std::to_string(static_cast<std::uint32_t>(c.codePoint)) + ';';
        }
        utf8.remove_prefix(length);
    }
    return bytes;
}

// " – project member" of the filled ones, or nothing.
std::string Naming(const ProjectBlock& project) {
    std::vector<std::string> naming;
    if (!project.project.empty()) naming.push_back(project.project);
    if (!project.member.empty()) naming.push_back(project.member);
    if (naming.empty()) return {};
    std::string text = " – ";
    for (std::size_t i = 0; i < naming.size(); ++i) text += (i > 0 ? " " : "") + naming[i];
    return text;
}

}  // namespace

std::string ReportTitle(const ProjectBlock& project) { return "螺栓计算书" + Naming(project); }

std::string ReportSubject(const ProjectBlock& project) { return "螺栓群连接计算" + Naming(project); }

std::string ReportBaseName(const ProjectBlock& project) {
    // \ / : * ? " < > | and the control characters.
    const auto forFileName = [](std::string text) {
        for (char& c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
        }
        return text;
    };
    if (!project.member.empty()) return forFileName(project.member);
    if (!project.project.empty()) return forFileName(project.project);
    return "螺栓计算书";
}

std::string ProjectBlockLine(const ProjectBlock& project) {
    std::string line;
    const auto add = [&](const char* label, const std::string& value) {
        if (value.empty()) return;
        if (!line.empty()) line += "　";
        line += label + value;
    };
    add("工程名称：", project.project);
    add("节点/构件编号：", project.member);
    add("图号：", project.drawing);
    add("设计：", project.designer);
    add("校对：", project.checker);
    add("审核：", project.reviewer);
    add("日期：", project.date);
    return line;
}

std::string WithCssColours(std::string_view html) {
    constexpr std::string_view kOpen = "style='";
    constexpr std::string_view kWrong = "color=";
    std::string shown;
    shown.reserve(html.size());
    std::size_t at = 0;
    while (at < html.size()) {
        const std::size_t open = html.find(kOpen, at);
        const std::size_t valueStart = open == std::string_view::npos ? open : open + kOpen.size();
        const std::size_t close = open == std::string_view::npos ? open : html.find('\'', valueStart);
        if (close == std::string_view::npos) break;
        shown += html.substr(at, valueStart - at);
        std::string value(html.substr(valueStart, close - valueStart));
        for (std::size_t wrong = value.find(kWrong); wrong != std::string::npos; wrong = value.find(kWrong, wrong)) {
            value[wrong + kWrong.size() - 1] = ':';
        }
        shown += value;
        at = close;
    }
    shown += html.substr(at);
    return shown;
}

std::string StandaloneHtml(std::string_view reportGbk, std::string_view title) {
    std::string page = "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"gbk\"><title>";
    page += TextToGbk(Escaped(title));
    page +=
        "</title><style>body{font-family:\"SimHei\",\"Heiti SC\",\"WenQuanYi Zen Hei\",sans-serif;"
        "font-size:13px;max-width:72em;margin:1em auto;padding:0 1em;}"
        // In the tables of values, the ones with a heading row, numbers line up
        // on the right and no cell breaks its name or verdict into a column of
        // single characters; the project block's texts stay on the left.
        "table{border-collapse:collapse;}td,th{padding:2px 6px;}"
        "table:has(th) td{text-align:right;white-space:nowrap;}"
        // A bolt's block opens with a list item that stands in no list: no bullet.
        "li{list-style:none;}</style></head><body>";
    // The layout sketch, an image in the report file, stands in the page as SVG.
    page += WithCssColours(WithSketchInline(reportGbk));
    page += "</body></html>\n";
    return page;
}

}  // namespace vemo
