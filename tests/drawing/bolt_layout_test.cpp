// The whole layout: scale, centring, order of the marks, and the groups that
// give no usable scale.

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QTest>

#include <algorithm>

#include "drawing/bolt_layout_drawing.h"
#include "drawing/drawing_surface.h"
#include "drawing_test_support.h"

namespace {

using namespace vemo;
using namespace vemo::test;

const QSize kArea(300, 400);

QImage Layout(const BoltTable& bolts, QSize size = kArea) {
    DrawingSurface surface(size);
    DrawBoltLayout(surface, bolts);
    return surface.image();
}

QImage Background(QSize size = kArea) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kLayoutBackground);
    return image;
}

}  // namespace

class BoltLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void marksLandOnScaledCentredPoints_data() {
        QTest::addColumn<QList<QPointF>>("bolts");
        QTest::addColumn<QList<QPoint>>("marks");
        const QList<QPoint> rectangle{{75, 50}, {225, 50}, {75, 350}, {225, 350}};
        QTest::newRow("rectangle") << QList<QPointF>{{0, 0}, {100, 0}, {0, 200}, {100, 200}} << rectangle;
        QTest::newRow("rectangle moved") << QList<QPointF>{{100, 100}, {200, 100}, {100, 300}, {200, 300}} << rectangle;
        QTest::newRow("rectangle moved far, listed from the top")
            << QList<QPointF>{{-1e6, 250200}, {-999900, 250200}, {-1e6, 250000}, {-999900, 250000}}
            << QList<QPoint>{{75, 350}, {225, 350}, {75, 50}, {225, 50}};
        QTest::newRow("two on a horizontal line")
            << QList<QPointF>{{-60, 0}, {60, 0}} << QList<QPoint>{{50, 200}, {250, 200}};
        QTest::newRow("triangle, x the tighter axis")
            << QList<QPointF>{{0, 0}, {50, 0}, {25, 40}} << QList<QPoint>{{50, 120}, {250, 120}, {150, 280}};
        QTest::newRow("three on a vertical line")
            << QList<QPointF>{{0, 0}, {0, 80}, {0, 160}} << QList<QPoint>{{150, 50}, {150, 200}, {150, 350}};
    }

    void marksLandOnScaledCentredPoints() {
        QFETCH(QList<QPointF>, bolts);
        QFETCH(QList<QPoint>, marks);
        const QImage image = Layout(GroupOf(bolts));
        for (const QPoint& mark : marks) {
            CheckMarkAt(image, mark.x(), mark.y());
            if (QTest::currentTestFailed()) return;
        }
        // Nothing else is drawn: the same marks, numbered in table order,
        // on a cleared area give the same image.
        DrawingSurface expected(kArea);
        expected.Fill(QColor::fromRgb(kLayoutBackground));
        for (int i = 0; i < marks.size(); ++i) DrawBoltMark(expected, marks[i].x(), marks[i].y(), i + 1);
        QCOMPARE(image, expected.image());
    }

    void noBoltLeavesTheAreaCleared() {
        DrawingSurface surface(kArea);
        DrawBoltLayout(surface, GroupOf({{0, 0}, {100, 0}, {0, 200}}));  // an earlier picture must go
        DrawBoltLayout(surface, BoltTable{});
        QCOMPARE(surface.image(), Background());
    }

    // One bolt has nothing to scale by: its numbered mark stands at the centre.
    void oneBoltStandsAtTheCentre() {
        const QImage image = Layout(GroupOf({{-37.5, 1200}}));
        CheckMarkAt(image, 150, 200);
        if (QTest::currentTestFailed()) return;
        CheckLabelAt(image, 150, 200, QStringLiteral("1"));
        DrawingSurface expected(kArea);
        expected.Fill(QColor::fromRgb(kLayoutBackground));
        DrawBoltMark(expected, 150, 200, 1);
        QCOMPARE(image, expected.image());
    }

    // On dense grids no number is written into another bolt's ring: inside
    // each ring's square only the ring's green, the arms' black on the
    // centre lines and the background are found. Some numbers still are.
    void numbersKeepOutOfTheirNeighboursRings_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<double>("spacing");
        QTest::newRow("10 x 10 at 60 mm") << 10 << 60.0;
        QTest::newRow("10 x 10 at 80 mm") << 10 << 80.0;
        QTest::newRow("5 x 5 at 60 mm") << 5 << 60.0;
    }

    void numbersKeepOutOfTheirNeighboursRings() {
        QFETCH(int, side);
        QFETCH(double, spacing);
        QList<QPointF> grid;
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) grid << QPointF(column * spacing, row * spacing);
        }
        const QSize area(275, 375);  // the main dialog's drawing area
        const QImage image = Layout(GroupOf(grid), area);
        const double scale =
            std::min((area.width() - 100) / ((side - 1) * spacing), (area.height() - 100) / ((side - 1) * spacing));
        const int offX = int((area.width() - (side - 1) * spacing * scale) / 2.0);
        const int offY = int((area.height() - (side - 1) * spacing * scale) / 2.0);
        int foreign = 0;
        for (const QPointF& bolt : grid) {
            const int cx = int(bolt.x() * scale) + offX;
            const int cy = int(bolt.y() * scale) + offY;
            QCOMPARE(DrawingPixel(image, cx, cy), kBlack);  // the arms cross on the centre
            for (int dx = -4; dx <= 4; ++dx) {
                for (int dy = -4; dy <= 4; ++dy) {
                    const QRgb pixel = DrawingPixel(image, cx + dx, cy + dy);
                    const bool arm = (dx == 0 || dy == 0) && pixel == kBlack;
                    foreign += !(pixel == kGreen || pixel == kLayoutBackground || arm);
                }
            }
        }
        QCOMPARE(foreign, 0);
        // The last bolt of the first row has no neighbour to its right: its
        // number, below and right of its centre, is written.
        const int lastX = int((side - 1) * spacing * scale) + offX;
        int ink = 0;
        for (int dx = 10; dx <= 20; ++dx) {
            for (int dy = 1; dy <= 8; ++dy) ink += DrawingPixel(image, lastX + dx, offY - dy) != kLayoutBackground;
        }
        QVERIFY(ink > 0);
    }

    void coincidentBoltsShowOneCentredMarkWithTheirRange_data() {
        QTest::addColumn<QList<QPointF>>("bolts");
        QTest::addColumn<QString>("label");
        QTest::newRow("two") << QList<QPointF>{{5, 5}, {5, 5}} << "1~2";
        QTest::newRow("a hundred far out") << QList<QPointF>(100, QPointF(-1e300, 1e300)) << "1~100";
        QTest::newRow("closer than any finite scale") << QList<QPointF>{{0, 0}, {4.9e-324, 0}, {0, 4.9e-324}} << "1~3";
    }

    void coincidentBoltsShowOneCentredMarkWithTheirRange() {
        QFETCH(QList<QPointF>, bolts);
        QFETCH(QString, label);
        const QImage image = Layout(GroupOf(bolts));
        CheckMarkAt(image, 150, 200);
        if (QTest::currentTestFailed()) return;
        CheckLabelAt(image, 150, 200, label);
    }

    // Whatever the numbers, the drawing ends without fault; where a mark can
    // still be placed, it is.
    void extremeCoordinatesAreDrawnSafely_data() {
        QTest::addColumn<QList<QPointF>>("bolts");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QPoint>>("marks");
        const QList<QPoint> none;
        QTest::newRow("spread of 2e300") << QList<QPointF>{{1e300, 0}, {-1e300, 0}} << kArea << none;
        QTest::newRow("spread beyond the double range")
            << QList<QPointF>{{0, 0}, {1.5e308, -1.5e308}, {-1.5e308, 1.5e308}} << kArea << none;
        // An infinite or not-a-number bolt never reaches the drawing: the
        // table refuses it (bolt_table_test).
        QTest::newRow("one huge axis, one tiny") << QList<QPointF>{{0, 0}, {1e300, 1e-300}} << kArea << none;
        QTest::newRow("area smaller than its margins")
            << QList<QPointF>{{0, 0}, {100, 0}, {0, 200}} << QSize(60, 80) << none;
        QTest::newRow("empty area") << QList<QPointF>{{0, 0}, {100, 0}} << QSize(0, 0) << none;
    }

    void extremeCoordinatesAreDrawnSafely() {
        QFETCH(QList<QPointF>, bolts);
        QFETCH(QSize, size);
        QFETCH(QList<QPoint>, marks);
        const QImage image = Layout(GroupOf(bolts), size);
        QCOMPARE(image.size(), size);
        for (const QPoint& mark : marks) {
            CheckMarkAt(image, mark.x(), mark.y());
            if (QTest::currentTestFailed()) return;
        }
    }

    // The governing bolt of a capacity check: only its ring changes colour.
    void markedRingTakesTheMarksColour_data() {
        QTest::addColumn<QList<QPointF>>("bolts");
        QTest::addColumn<int>("bolt");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<QPoint>("centre");  // drawing point of the marked bolt; (-1, -1): no change
        const QList<QPointF> rectangle{{0, 0}, {100, 0}, {0, 200}, {100, 200}};
        QTest::newRow("failing, second bolt") << rectangle << 1 << kVerdictFails << QPoint(225, 50);
        QTest::newRow("passing, last bolt") << rectangle << 3 << kVerdictPasses << QPoint(225, 350);
        QTest::newRow("all at one point") << QList<QPointF>{{5, 5}, {5, 5}} << 1 << kVerdictFails << QPoint(150, 200);
        QTest::newRow("no such bolt") << rectangle << 4 << kVerdictFails << QPoint(-1, -1);
    }

    void markedRingTakesTheMarksColour() {
        QFETCH(QList<QPointF>, bolts);
        QFETCH(int, bolt);
        QFETCH(QRgb, colour);
        QFETCH(QPoint, centre);
        const QImage plain = Layout(GroupOf(bolts));
        DrawingSurface surface(kArea);
        DrawBoltLayout(surface, GroupOf(bolts), RingMark{bolt, colour});
        const QImage marked = surface.image();
        int changed = 0;
        for (int row = 0; row < kArea.height(); ++row) {
            for (int x = 0; x < kArea.width(); ++x) {
                if (plain.pixel(x, row) == marked.pixel(x, row)) continue;
                ++changed;
                QCOMPARE(marked.pixel(x, row), colour);
                // The mark's own ring, and the halo around it.
                const QPoint offset = QPoint(x, kArea.height() - row) - centre;
                QVERIFY2(offset.x() * offset.x() + offset.y() * offset.y() <= 11 * 11,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(row)));
            }
        }
        if (centre == QPoint(-1, -1)) {
            QCOMPARE(changed, 0);
        } else {
            QVERIFY2(changed >= 24 + 40, qPrintable(QString::number(changed)));
        }
    }
};

int RunBoltLayoutTest(int argc, char** argv) {
    BoltLayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bolt_layout_test.moc"
