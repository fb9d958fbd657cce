#include "drawing_test_support.h"

#include <QRect>
#include <QTest>

#include <algorithm>
#include <vector>

#include "drawing/bolt_layout_drawing.h"
#include "drawing/drawing_surface.h"

namespace vemo::test {

QRgb DrawingPixel(const QImage& image, int x, int y) { return image.pixel(x, image.height() - y); }

BoltTable GroupOf(const QList<QPointF>& bolts) {
    std::vector<BoltPoint> points;
    for (const QPointF& p : bolts.first(std::min<qsizetype>(bolts.size(), kMaxBolts))) points.push_back({p.x(), p.y()});
    BoltTable table;
    if (table.Replace(points) != BoltTable::Edit::Done) QTest::qFail("the table refused the group", __FILE__, __LINE__);
    return table;
}

void CheckMarkAt(const QImage& image, int x, int y) {
    struct Probe {
        int dx, dy;
        QRgb colour;
    };
    // Arms reach 10 left and down but 9 right and up; the ring, drawn last,
    // spans 9 pixels and covers the arms near the centre; truncation toward
    // zero leaves the ring one pixel lower-left than upper-right on the diagonal.
    static const Probe probes[] = {
        {0, 0, kBlack},
        {0, 9, kBlack},
        {0, 10, kLayoutBackground},
        {0, -10, kBlack},
        {0, -11, kLayoutBackground},
        {9, 0, kBlack},
        {-10, 0, kBlack},
        {-11, 0, kLayoutBackground},
        {0, 7, kBlack},
        {0, -7, kBlack},
        {7, 0, kBlack},
        {-7, 0, kBlack},
        {4, 0, kGreen},
        {5, 0, kBlack},
        {-4, 0, kGreen},
        {-5, 0, kBlack},
        {0, 4, kGreen},
        {0, 5, kBlack},
        {0, -4, kGreen},
        {0, -5, kBlack},
        {1, 1, kGreen},
        {-1, -1, kGreen},
        {3, 3, kGreen},
        {4, 4, kLayoutBackground},
        {-4, -4, kGreen},
        {-5, -5, kLayoutBackground},
    };
    for (const Probe& probe : probes) {
        const QRgb actual = DrawingPixel(image, x + probe.dx, y + probe.dy);
        if (actual != probe.colour) {
            QFAIL(qPrintable(QStringLiteral("mark at (%1, %2): pixel (%3, %4) is #%5, expected #%6")
                                 .arg(x)
                                 .arg(y)
                                 .arg(x + probe.dx)
                                 .arg(y + probe.dy)
                                 .arg(actual & 0xffffff, 6, 16, QLatin1Char('0'))
                                 .arg(probe.colour & 0xffffff, 6, 16, QLatin1Char('0'))));
        }
    }
}

void CheckLabelAt(const QImage& image, int x, int y, const QString& text) {
    DrawingSurface alone(image.size());
    alone.Fill(QColor::fromRgb(kLayoutBackground));
    const int top = image.height() - y;
    alone.DrawText(x + 8, top, text);

    // Below the mark's row, and right of the arm's last pixel on that row.
    const QRect boxes[] = {QRect(x + 8, top + 1, 60, 30) & image.rect(), QRect(x + 10, top, 58, 1) & image.rect()};
    bool inked = false;
    for (const QRect& box : boxes) {
        const QImage expected = alone.image().copy(box);
        QCOMPARE(image.copy(box), expected);
        for (int row = 0; row < expected.height(); ++row) {
            for (int column = 0; column < expected.width(); ++column) {
                inked = inked || expected.pixel(column, row) != kLayoutBackground;
            }
        }
    }
    QVERIFY2(inked, "the label left no pixel");
}

}  // namespace vemo::test
