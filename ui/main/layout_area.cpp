#include "main/layout_area.h"

#include <QPainter>

#include "drawing/bolt_layout_drawing.h"

namespace vemo::ui {

LayoutArea::LayoutArea(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void LayoutArea::Redraw(const BoltTable& bolts, std::optional<RingMark> mark, const LayoutResults* results) {
    surface_.emplace(size());
    DrawBoltLayout(*surface_, bolts, mark, results);
    update();
    emit drawn();
}

QImage LayoutArea::image() const { return surface_ ? surface_->image() : QImage(); }

void LayoutArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (surface_) {
        painter.drawImage(0, 0, surface_->image());
    } else {
        painter.fillRect(rect(), palette().button());
    }
}

}  // namespace vemo::ui
