// vemo_layout_dump: the desktop's bolt layout drawing of a group, as a
// picture file, for the browser tests to hold the page's canvas against.
//
//   vemo_layout_dump [--mark BOLT RRGGBB] WIDTH HEIGHT OUT.ppm X1 Y1 X2 Y2 ...
//   vemo_layout_dump --results CASE.json WIDTH HEIGHT OUT.ppm
//
// Draws the bolts (mm, table order) on an area of WIDTH x HEIGHT pixels and
// writes it as a binary PPM (P6), top row first. --mark draws bolt BOLT
// (1-based) as the governing bolt of a run, in the colour RRGGBB (hex).
// --results calculates the case file and draws its bolts with the run's
// results shown, as the main dialog shows them after 计算, and prints where
// the results' texts stand: a JSON array of [x, y, w, h], surface pixels.

#include <QGuiApplication>
#include <QImage>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "drawing/bolt_layout_drawing.h"
#include "drawing/drawing_surface.h"
#include "vemo/bolt_table.h"
#include "vemo/calculation.h"
#include "vemo/case_file.h"
#include "vemo/results_view.h"
#include "drawing/results_overlay.h"

namespace {

int Usage() {
    std::fputs(
        "usage: vemo_layout_dump [--mark BOLT RRGGBB] WIDTH HEIGHT OUT.ppm X1 Y1 X2 Y2 ...\n"
        "       vemo_layout_dump --results CASE.json WIDTH HEIGHT OUT.ppm\n",
        stderr);
    return 2;
}

bool ReadNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// --mark's BOLT and RRGGBB; false when either is not of its form.
bool ReadMark(std::string_view bolt, std::string_view colour, vemo::RingMark& mark) {
    int number = 0;
    unsigned rgb = 0;
    const auto [boltEnd, boltError] = std::from_chars(bolt.data(), bolt.data() + bolt.size(), number);
    const auto [colourEnd, colourError] = std::from_chars(colour.data(), colour.data() + colour.size(), rgb, 16);
    if (boltError != std::errc{} || boltEnd != bolt.data() + bolt.size() || number < 1) return false;
    if (colour.size() != 6 || colourError != std::errc{} || colourEnd != colour.data() + colour.size()) return false;
    mark = {.bolt = number - 1, .colour = qRgb(int(rgb >> 16), int((rgb >> 8) & 0xff), int(rgb & 0xff))};
    return true;
}

// The case file's run, for --results; nullopt (said on stderr) when it is
// not a case or the run is not done.
std::optional<vemo::CalcOutcome> RunOf(const std::string& path, vemo::BoltTable& bolts) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const vemo::CalcCase calcCase = vemo::ParseCase(text);
        vemo::CalcOutcome outcome = vemo::Calculate(calcCase);
        if (outcome.status != vemo::CalcOutcome::Status::Done) {
            std::fprintf(stderr, "vemo_layout_dump: the run of %s is not done\n", path.c_str());
            return std::nullopt;
        }
        bolts = calcCase.bolts;
        return outcome;
    } catch (const vemo::CaseError& e) {
        std::fprintf(stderr, "vemo_layout_dump: %s: %s\n", path.c_str(), e.what());
        return std::nullopt;
    }
}

bool WritePicture(const vemo::DrawingSurface& surface, const std::string& outPath) {
    const QImage image = surface.image().convertToFormat(QImage::Format_RGB888);
    std::ofstream out(outPath, std::ios::binary);
    out << "P6\n" << image.width() << ' ' << image.height() << "\n255\n";
    for (int row = 0; row < image.height(); ++row) {
        out.write(reinterpret_cast<const char*>(image.constScanLine(row)), image.width() * 3);
    }
    out.close();
    if (!out) std::fprintf(stderr, "vemo_layout_dump: %s could not be written\n", outPath.c_str());
    return static_cast<bool>(out);
}

// --results CASE.json WIDTH HEIGHT OUT.ppm: the main dialog's drawing after
// 计算, the mark the check's (none without one), the results shown.
int DumpResults(const std::vector<std::string_view>& args) {
    double width = 0, height = 0;
    if (args.size() != 5 || !ReadNumber(args[2], width) || !ReadNumber(args[3], height) || width < 1 || height < 1) {
        return Usage();
    }
    vemo::BoltTable bolts;
    const std::optional<vemo::CalcOutcome> outcome = RunOf(std::string(args[1]), bolts);
    if (!outcome) return 1;
    const vemo::ResultsView results = vemo::ResultsViewOf(*outcome);
    std::optional<vemo::RingMark> mark;
    if (outcome->check) mark = vemo::RingMark{results.governing.bolt, vemo::QtColour(results.governing.colour)};
    vemo::DrawingSurface surface(QSize(static_cast<int>(width), static_cast<int>(height)));
    const std::vector<vemo::OverlayItem> drawn = vemo::DrawBoltLayout(surface, bolts, mark, &results);
    std::string boxes = "[";
    for (const vemo::OverlayItem& item : drawn) {
        if (item.kind != vemo::OverlayItem::Kind::Text) continue;
        if (boxes.size() > 1) boxes += ',';
        const vemo::PixelRect& box = item.box;
        boxes += "[" + std::to_string(box.x) + "," + std::to_string(box.y) + "," + std::to_string(box.w) + "," +
                 std::to_string(box.h) + "]";
    }
    std::printf("%s]\n", boxes.c_str());
    return WritePicture(surface, std::string(args[4])) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // the labels are text
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--results") return DumpResults(args);
    std::size_t at = 0;  // the first of WIDTH HEIGHT OUT.ppm
    std::optional<vemo::RingMark> mark;
    if (!args.empty() && args[0] == "--mark") {
        if (args.size() < 3 || !ReadMark(args[1], args[2], mark.emplace())) return Usage();
        at = 3;
    }
    if (args.size() < at + 3 || (args.size() - at - 3) % 2 != 0) return Usage();
    double width = 0, height = 0;
    if (!ReadNumber(args[at], width) || !ReadNumber(args[at + 1], height) || width < 1 || height < 1) return Usage();
    const std::string outPath(args[at + 2]);

    std::vector<vemo::BoltPoint> points;
    for (std::size_t i = at + 3; i + 1 < args.size(); i += 2) {
        vemo::BoltPoint point;
        if (!ReadNumber(args[i], point.x) || !ReadNumber(args[i + 1], point.y)) return Usage();
        points.push_back(point);
    }
    vemo::BoltTable bolts;
    if (bolts.Replace(points) != vemo::BoltTable::Edit::Done) return Usage();

    vemo::DrawingSurface surface(QSize(static_cast<int>(width), static_cast<int>(height)));
    vemo::DrawBoltLayout(surface, bolts, mark);
    return WritePicture(surface, outPath) ? 0 : 1;
}
