// The pixel primitives of a bolt mark: dot, line, ring and the mark itself.

#include <QList>
#include <QPoint>
#include <QSet>
#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

#include "drawing/bolt_layout_drawing.h"
#include "drawing/drawing_surface.h"
#include "drawing_test_support.h"

namespace {

using namespace vemo;
using namespace vemo::test;

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

DrawingSurface BlankSurface(QSize size) {
    DrawingSurface surface(size);
    surface.Fill(QColor::fromRgb(kLayoutBackground));
    return surface;
}

// Every pixel of the given colour, as drawing points.
QSet<QPoint> PixelsOf(const QImage& image, QRgb colour) {
    QSet<QPoint> points;
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            if (image.pixel(column, row) == colour) points.insert(QPoint(column, image.height() - row));
        }
    }
    return points;
}

QSet<QPoint> Block(int left, int bottom, int width, int height) {
    QSet<QPoint> points;
    for (int x = left; x < left + width; ++x) {
        for (int y = bottom; y < bottom + height; ++y) points.insert(QPoint(x, y));
    }
    return points;
}

// A ring by its definition: a 3 × 3 dot at each whole degree's point at
// radius 3, each coordinate truncated toward zero; the pixels on a surface
// of the given size.
QSet<QPoint> RingByDefinition(int x, int y, QSize size) {
    QSet<QPoint> points;
    for (int degree = 0; degree < 360; ++degree) {
        const double radians = degree * std::numbers::pi / 180.0;
        const auto cx = static_cast<long long>(std::trunc(x + 3.0 * std::sin(radians)));
        const auto cy = static_cast<long long>(std::trunc(y + 3.0 * std::cos(radians)));
        for (long long px = cx - 1; px <= cx + 1; ++px) {
            for (long long py = cy - 1; py <= cy + 1; ++py) {
                // A drawing point (px, py) is image row height - py.
                if (px >= 0 && px < size.width() && py > 0 && py <= size.height()) points.insert(QPoint(px, py));
            }
        }
    }
    return points;
}

}  // namespace

class DrawingPrimitivesTest : public QObject {
    Q_OBJECT

private slots:
    void pixelLine_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QSet<QPoint>>("pixels");
        // The end with the larger coordinate is left out by its pass.
        QTest::newRow("up arm") << QPoint(20, 20) << QPoint(20, 30) << Block(20, 20, 1, 10);
        QTest::newRow("down arm") << QPoint(20, 20) << QPoint(20, 10) << Block(20, 10, 1, 10);
        QTest::newRow("right arm") << QPoint(20, 20) << QPoint(30, 20) << Block(20, 20, 10, 1);
        QTest::newRow("left arm") << QPoint(20, 20) << QPoint(10, 20) << Block(10, 20, 10, 1);
        QTest::newRow("single point") << QPoint(20, 20) << QPoint(20, 20) << QSet<QPoint>{};
        const QSet<QPoint> gentle{{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12},
                                  {15, 12}, {16, 13}, {17, 13}, {18, 14}, {19, 14}};
        QTest::newRow("gentle slope") << QPoint(10, 10) << QPoint(20, 15) << gentle;
        QTest::newRow("gentle slope reversed") << QPoint(20, 15) << QPoint(10, 10) << gentle;
        // Rows fill the gaps that columns leave on a steep line; 0.3 * 3 is
        // just below 0.9 as a double and truncates to the column left of it.
        QTest::newRow("steep slope") << QPoint(10, 10) << QPoint(13, 20)
                                     << QSet<QPoint>{{10, 10}, {10, 11}, {10, 12}, {10, 13}, {11, 13}, {11, 14},
                                                     {11, 15}, {11, 16}, {12, 16}, {12, 17}, {12, 18}, {12, 19}};
        // Lines across the whole int range cover the surface and end at once.
        QTest::newRow("horizontal across int range") << QPoint(kMin, 200) << QPoint(kMax, 200) << Block(0, 200, 300, 1);
        QTest::newRow("vertical across int range") << QPoint(150, kMin) << QPoint(150, kMax) << Block(150, 1, 1, 400);
        QSet<QPoint> diagonal;
        for (int i = 1; i < 300; ++i) diagonal.insert(QPoint(i, i));
        QTest::newRow("diagonal across int range") << QPoint(kMin, kMin) << QPoint(kMax, kMax) << diagonal;
    }

    void pixelLine() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QSet<QPoint>, pixels);
        DrawingSurface surface = BlankSurface(QSize(300, 400));
        DrawPixelLine(surface, from.x(), from.y(), to.x(), to.y());
        QCOMPARE(PixelsOf(surface.image(), kBlack), pixels);
        QCOMPARE(PixelsOf(surface.image(), kLayoutBackground).size(), 300 * 400 - pixels.size());
    }

    void dotIsAThreeByThreeBlock() {
        DrawingSurface surface = BlankSurface(QSize(60, 60));
        DrawDot(surface, 20, 30);
        QCOMPARE(PixelsOf(surface.image(), kGreen), Block(19, 29, 3, 3));
    }

    void ringIsNinePixelsAcrossWithAHole() {
        DrawingSurface surface = BlankSurface(QSize(60, 60));
        DrawRing(surface, 20, 30);
        const QSet<QPoint> green = PixelsOf(surface.image(), kGreen);
        QCOMPARE(green.size() + PixelsOf(surface.image(), kLayoutBackground).size(), 60 * 60);
        int left = kMax, right = kMin, bottom = kMax, top = kMin;
        for (const QPoint& p : green) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            bottom = std::min(bottom, p.y());
            top = std::max(top, p.y());
        }
        QCOMPARE(QRect(QPoint(left, bottom), QPoint(right, top)), QRect(QPoint(16, 26), QPoint(24, 34)));
        QVERIFY(!green.contains(QPoint(20, 30)));
        // A ring, not a square: three of its corners stay clear (the lower
        // left one is reached, as truncation pulls the ring down and left).
        QVERIFY(!green.contains(QPoint(16, 34)));
        QVERIFY(!green.contains(QPoint(24, 34)));
        QVERIFY(!green.contains(QPoint(24, 26)));
    }

    // Near the edges and the origin, where truncation turns toward zero from
    // both sides, and far inside: every centre gives its ring's own pixels.
    void ringFollowsItsDefinitionAtEveryCentre_data() {
        QTest::addColumn<QPoint>("at");
        for (int x : {-3, -1, 0, 1, 2, 3, 4, 5, 7, 150, 296, 299, 300, 302}) {
            for (int y : {-2, 0, 1, 3, 4, 5, 6, 200, 397, 400, 403}) {
                QTest::addRow("(%d, %d)", x, y) << QPoint(x, y);
            }
        }
    }

    void ringFollowsItsDefinitionAtEveryCentre() {
        QFETCH(QPoint, at);
        const QSize size(300, 400);
        DrawingSurface surface = BlankSurface(size);
        DrawRing(surface, at.x(), at.y());
        QCOMPARE(PixelsOf(surface.image(), kGreen), RingByDefinition(at.x(), at.y(), size));
    }

    void markShape_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("label");
        QTest::newRow("first bolt") << QPoint(100, 100) << 1 << "1";
        QTest::newRow("two-digit label") << QPoint(60, 300) << 12 << "12";
        QTest::newRow("last possible bolt") << QPoint(200, 40) << 100 << "100";
    }

    void markShape() {
        QFETCH(QPoint, at);
        QFETCH(int, number);
        QFETCH(QString, label);
        DrawingSurface surface = BlankSurface(QSize(300, 400));
        DrawBoltMark(surface, at.x(), at.y(), number);
        CheckMarkAt(surface.image(), at.x(), at.y());
        if (QTest::currentTestFailed()) return;
        CheckLabelAt(surface.image(), at.x(), at.y(), label);
    }

    void farAwayDrawingLeavesSurfaceUntouched_data() {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("top right of int range") << QPoint(kMax, kMax);
        QTest::newRow("bottom left of int range") << QPoint(kMin, kMin);
        QTest::newRow("top left of int range") << QPoint(kMin, kMax);
        QTest::newRow("bottom right of int range") << QPoint(kMax, kMin);
        QTest::newRow("just beyond the right edge") << QPoint(311, 200);
        QTest::newRow("just below the bottom edge") << QPoint(150, -11);
    }

    void farAwayDrawingLeavesSurfaceUntouched() {
        QFETCH(QPoint, at);
        DrawingSurface surface = BlankSurface(QSize(300, 400));
        const QImage blank = surface.image().copy();
        DrawDot(surface, at.x(), at.y());
        DrawRing(surface, at.x(), at.y());
        DrawBoltMark(surface, at.x(), at.y(), 100);
        QCOMPARE(surface.image(), blank);
    }
};

int RunDrawingPrimitivesTest(int argc, char** argv) {
    DrawingPrimitivesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "drawing_primitives_test.moc"
