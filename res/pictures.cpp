#include <QFont>
#include <QImage>
#include <QPainter>

#include "line_art.h"
#include "resources.h"

namespace vemo::res {

namespace {

constexpr int kPictureWidth = 184;
constexpr int kPictureHeight = 92;

QImage BlankPicture() {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

void SetUpPen(QPainter& painter) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kLineColour);
}

// A plate fixed to the side of a column, its bolts in shear under N, V and M
// in the plate's plane.
QPixmap ShearPicture() {
    QImage image = BlankPicture();
    QPainter painter(&image);
    SetUpPen(painter);

    const QRect column(8, 2, 18, 87);
    painter.drawRect(column);
    DrawHatching(painter, column.adjusted(1, 1, 0, 0));

    const QRect plate(26, 16, 76, 60);
    painter.drawRect(plate);
    painter.drawLine(102, 30, 140, 30);  // the member the plate carries
    painter.drawLine(102, 62, 140, 62);
    for (int x : {46, 82}) {
        for (int y : {28, 46, 64}) DrawBoltEndOn(painter, {x, y});
    }

    DrawLoadArrow(painter, {112, 46}, {150, 46}, QStringLiteral("N"), {140, 42});
    DrawLoadArrow(painter, {166, 18}, {166, 66}, QStringLiteral("V"), {171, 30});
    DrawMomentArrow(painter, {64, 46}, 38, 150, -120, QStringLiteral("M"), {104, 12});
    return QPixmap::fromImage(image);
}

// An end plate bolted to a column flange: from the side, the bolts in tension;
// from the front, the bolt pattern.
QPixmap TensionPicture() {
    QImage image = BlankPicture();
    QPainter painter(&image);
    SetUpPen(painter);

    // Side view.
    const QRect flange(10, 4, 8, 84);
    painter.drawRect(flange);
    DrawHatching(painter, QRect(2, 4, 8, 84));
    painter.drawRect(18, 10, 5, 72);   // end plate
    painter.drawLine(23, 20, 78, 20);  // beam flanges and web line
    painter.drawLine(23, 72, 78, 72);
    painter.drawLine(23, 46, 78, 46);
    for (int y : {14, 28, 64, 78}) DrawBoltSideOn(painter, y, 12, 26);
    DrawLoadArrow(painter, {58, 46}, {90, 46}, QStringLiteral("N"), {82, 42});
    DrawLoadArrow(painter, {84, 52}, {84, 86}, QStringLiteral("V"), {88, 82});
    DrawMomentArrow(painter, {48, 46}, 16, 120, -240, QStringLiteral("M"), {62, 14});

    // Front view of the plate and its bolts.
    painter.setPen(kLineColour);
    painter.drawRect(120, 6, 52, 80);
    painter.drawRect(124, 20, 44, 5);  // beam section seen through the plate
    painter.drawRect(124, 67, 44, 5);
    painter.drawLine(146, 25, 146, 67);
    for (int x : {132, 160}) {
        for (int y : {13, 32, 60, 79}) DrawBoltEndOn(painter, {x, y});
    }
    return QPixmap::fromImage(image);
}

// A plate with four bolts, on the colours of the type pictures.
QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const double unit = size / 16.0;
        painter.setPen(QPen(Qt::white, unit));
        painter.drawRect(QRectF(2 * unit, 2 * unit, 12 * unit, 12 * unit));
        painter.setPen(QPen(Qt::magenta, unit));
        for (double x : {5.5, 10.5}) {
            for (double y : {5.5, 10.5}) painter.drawEllipse(QPointF(x * unit, y * unit), 1.5 * unit, 1.5 * unit);
        }
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

QPixmap LoadBitmapResource(int id) {
    switch (id) {
        case kBitmapShear:
            return ShearPicture();
        case kBitmapTension:
            return TensionPicture();
        default:
            return {};
    }
}

QIcon LoadIconResource(int id) { return id == kIconApplication ? ApplicationIcon() : QIcon(); }

}  // namespace vemo::res
