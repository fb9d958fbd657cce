// vemo_layout_dump: the desktop's bolt layout drawing of a group, as a
// picture file, for the browser tests to hold the page's canvas against.
//
//   vemo_layout_dump [--mark BOLT RRGGBB] WIDTH HEIGHT OUT.ppm X1 Y1 X2 Y2 ...
//
// Draws the bolts (mm, table order) on an area of WIDTH x HEIGHT pixels and
// writes it as a binary PPM (P6), top row first. --mark draws bolt BOLT
// (1-based) as the governing bolt of a run, in the colour RRGGBB (hex).

#include <QGuiApplication>
#include <QImage>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "drawing/bolt_layout_drawing.h"
#include "drawing/drawing_surface.h"
#include "vemo/bolt_table.h"

namespace {

int Usage() {
    std::fputs("usage: vemo_layout_dump [--mark BOLT RRGGBB] WIDTH HEIGHT OUT.ppm X1 Y1 X2 Y2 ...\n", stderr);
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

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // the labels are text
    const std::vector<std::string_view> args(argv + 1, argv + argc);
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

    const QImage image = surface.image().convertToFormat(QImage::Format_RGB888);
    std::ofstream out(outPath, std::ios::binary);
    out << "P6\n" << image.width() << ' ' << image.height() << "\n255\n";
    for (int row = 0; row < image.height(); ++row) {
        out.write(reinterpret_cast<const char*>(image.constScanLine(row)), image.width() * 3);
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "vemo_layout_dump: %s could not be written\n", outPath.c_str());
        return 1;
    }
    return 0;
}
