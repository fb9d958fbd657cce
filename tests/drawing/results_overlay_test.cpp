// The results written over the layout after a run: coloured, ringed and
// placed where the layout puts the bolts (what they are taken from is the
// core's, tests/core/results_view_test.cpp).

#include <QList>
#include <QPointF>
#include <QTest>

#include "drawing/bolt_layout_drawing.h"
#include "drawing/drawing_surface.h"
#include "drawing_test_support.h"
#include "drawing/results_overlay.h"

namespace {

using namespace vemo;
using namespace vemo::test;

const QSize kArea(300, 400);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kLeast = qRgb(0, 0, 255);
constexpr QRgb kMost = qRgb(255, 0, 0);
constexpr QRgb kAxisGrey = qRgb(96, 96, 96);
constexpr QRgb kCentroidPurple = qRgb(128, 0, 160);

QImage Drawn(const BoltTable& bolts, const ResultsView* results, std::optional<RingMark> mark = std::nullopt) {
    DrawingSurface surface(kArea);
    DrawBoltLayout(surface, bolts, mark, results);
    return surface.image();
}

int CountInRow(const QImage& image, int row, QRgb colour) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, row) == colour ? 1 : 0;
    return count;
}

bool InkIn(const QImage& image, const QRect& rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != kWhite) return true;
        }
    }
    return false;
}

}  // namespace

class ResultsOverlayTest : public QObject {
    Q_OBJECT

private slots:
    // Two bolts at (50, 200) and (250, 200): the least force rings blue, the
    // most red, and the governing bolt has its halo, black without a check.
    void ringsFollowTheScaleAndTheGoverningBoltIsRinged() {
        ResultsView results;
        results.forces = {0.0, 10.0};
        results.governing.bolt = 1;
        const BoltTable bolts = GroupOf({{0, 0}, {100, 0}});
        const QImage image = Drawn(bolts, &results);
        QCOMPARE(DrawingPixel(image, 50, 203), kLeast);
        QCOMPARE(DrawingPixel(image, 250, 203), kMost);
        QCOMPARE(DrawingPixel(image, 255, 205), kBlack);
        QCOMPARE(DrawingPixel(image, 55, 205), kWhite);
        // A check's mark does not change the results' colours: the ring stays
        // on the scale and the halo is never the verdict's green.
        const QImage checked = Drawn(bolts, &results, RingMark{1, QtColour(kVerdictPasses)});
        QCOMPARE(DrawingPixel(checked, 250, 203), kMost);
        QCOMPARE(DrawingPixel(checked, 255, 205), kBlack);
    }

    // Bolts the report gives the same utilisation are drawn alike, the
    // governing one too (0.8551 and 0.8559 both print 0.856); a passing
    // check rings the governing bolt black, a failing one red.
    void equalUtilisationsEqualColours_data() {
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QRgb>("halo");
        QTest::newRow("passes") << true << kBlack;
        QTest::newRow("fails") << false << QtColour(kVerdictFails);
    }

    void equalUtilisationsEqualColours() {
        QFETCH(bool, passes);
        QFETCH(QRgb, halo);
        ResultsView results;
        results.forces = {10.0, 10.0};
        results.utilisations = {0.8559, 0.8551};
        results.governing = {0, passes ? kVerdictPasses : kVerdictFails, passes};
        const QImage image = Drawn(GroupOf({{0, 0}, {100, 0}}), &results, RingMark{0, QtColour(kVerdictPasses)});
        QCOMPARE(DrawingPixel(image, 50, 203), DrawingPixel(image, 250, 203));
        QVERIFY(DrawingPixel(image, 50, 203) != QtColour(kVerdictPasses));
        QCOMPARE(DrawingPixel(image, 55, 205), halo);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) QVERIFY(image.pixel(x, y) != QtColour(kVerdictPasses));
        }
    }

    void utilisationSetsTheColourWithTheCheck() {
        ResultsView results;
        results.forces = {90.0, 10.0};
        results.utilisations = {0.0, 1.2};  // above 1 stays at the top
        const QImage image = Drawn(GroupOf({{0, 0}, {100, 0}}), &results);
        QCOMPARE(DrawingPixel(image, 50, 203), kLeast);
        QCOMPARE(DrawingPixel(image, 250, 203), kMost);
    }

    // The force is written under its bolt, clear of the mark's arms.
    void forcesAreWrittenBesideTheBolts() {
        ResultsView results;
        results.forces = {0.0, 10.0};
        results.governing.bolt = 1;
        const BoltTable bolts = GroupOf({{0, 0}, {100, 0}});
        const QRect under(220, 211, 60, 12);  // surface rows below bolt 2 at (250, 200)
        QVERIFY(!InkIn(Drawn(bolts, nullptr), under));
        QVERIFY(InkIn(Drawn(bolts, &results), under));
    }

    // Bolts at (150, 50) and (150, 350), 3 px per mm; the centroid between them.
    void centroidAndAxisWhereTheyLie_data() {
        QTest::addColumn<double>("axis");
        QTest::addColumn<int>("row");  // the axis's surface row; -1 when off the area
        QTest::newRow("at the lowest bolt") << 0.0 << 350;
        QTest::newRow("between the bolts") << 50.0 << 200;
        QTest::newRow("in the margin") << -10.0 << 380;
        QTest::newRow("below the area") << -100.0 << -1;
        QTest::newRow("above the area") << 200.0 << -1;
    }

    void centroidAndAxisWhereTheyLie() {
        QFETCH(double, axis);
        QFETCH(int, row);
        ResultsView results;
        results.type = CalcType::Tension;
        results.forces = {0.0, 10.0};
        results.centroid = {0.0, 50.0};
        results.rotationAxis = axis;
        const QImage image = Drawn(GroupOf({{0, 0}, {0, 100}}), &results);
        QCOMPARE(DrawingPixel(image, 150, 200), kCentroidPurple);
        int dashedRows = 0;
        for (int y = 0; y < image.height(); ++y) dashedRows += CountInRow(image, y, kAxisGrey) > image.width() / 2;
        QCOMPARE(dashedRows, row < 0 ? 0 : 1);
        if (row >= 0) QVERIFY(CountInRow(image, row, kAxisGrey) > image.width() / 2);
        // The note under the drawing says where the axis is, on the area or off it.
        QVERIFY(InkIn(image, QRect(0, image.height() - 16, 100, 12)));
    }

    // A group on one point carries its named force on its one mark.
    void oneBoltCarriesItsForce() {
        ResultsView results;
        results.forces = {12.5};
        results.governing.bolt = 0;
        const QImage image = Drawn(GroupOf({{40, 70}}), &results);
        QCOMPARE(DrawingPixel(image, 155, 205), kBlack);  // the halo
        QVERIFY(InkIn(image, QRect(120, 211, 60, 12)));
    }
};

int RunResultsOverlayTest(int argc, char** argv) {
    ResultsOverlayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "results_overlay_test.moc"
