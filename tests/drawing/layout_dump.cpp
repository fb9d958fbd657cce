// vemo_layout_dump: the desktop's bolt layout drawing of a group, as a
// picture file, for the browser tests to hold the page's canvas against.
//
//   vemo_layout_dump WIDTH HEIGHT OUT.ppm X1 Y1 X2 Y2 ...
//
// Draws the bolts (mm, table order) on an area of WIDTH x HEIGHT pixels and
// writes it as a binary PPM (P6), top row first.

#include <QGuiApplication>
#include <QImage>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "bolt_layout_drawing.h"
#include "drawing_surface.h"
#include "vemo/bolt_table.h"

namespace {

int Usage() {
    std::fputs("usage: vemo_layout_dump WIDTH HEIGHT OUT.ppm X1 Y1 X2 Y2 ...\n", stderr);
    return 2;
}

bool ReadNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // the labels are text
    if (argc < 4 || (argc - 4) % 2 != 0) return Usage();
    double width = 0, height = 0;
    if (!ReadNumber(argv[1], width) || !ReadNumber(argv[2], height) || width < 1 || height < 1) return Usage();

    std::vector<vemo::BoltPoint> points;
    for (int i = 4; i + 1 < argc; i += 2) {
        vemo::BoltPoint point;
        if (!ReadNumber(argv[i], point.x) || !ReadNumber(argv[i + 1], point.y)) return Usage();
        points.push_back(point);
    }
    vemo::BoltTable bolts;
    if (bolts.Replace(points) != vemo::BoltTable::Edit::Done) return Usage();

    vemo::DrawingSurface surface(QSize(static_cast<int>(width), static_cast<int>(height)));
    vemo::DrawBoltLayout(surface, bolts);

    const QImage image = surface.image().convertToFormat(QImage::Format_RGB888);
    std::ofstream out(argv[3], std::ios::binary);
    out << "P6\n" << image.width() << ' ' << image.height() << "\n255\n";
    for (int row = 0; row < image.height(); ++row) {
        out.write(reinterpret_cast<const char*>(image.constScanLine(row)), image.width() * 3);
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "vemo_layout_dump: %s could not be written\n", argv[3]);
        return 1;
    }
    return 0;
}
