#pragma once

#include <QWidget>

#include <optional>

#include "vemo/bolt_table.h"
#include "drawing/bolt_layout_drawing.h"
#include "drawing/drawing_surface.h"

namespace vemo::ui {

// The main dialog's drawing area: shows the last bolt layout drawn onto its
// surface. It paints only its own rectangle, so showing a drawing never
// counts as a paint of the dialog around it.
class LayoutArea : public QWidget {
    Q_OBJECT
public:
    explicit LayoutArea(QWidget* parent);

    // Draws the layout afresh on a surface the size of the area, then shows
    // it; a mark gives one bolt's ring its own colour, and results (one per
    // bolt) are written over it.
    void Redraw(const BoltTable& bolts, std::optional<RingMark> mark = std::nullopt,
                const LayoutResults* results = nullptr);
    // Null until the first drawing.
    QImage image() const;

signals:
    void drawn();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<DrawingSurface> surface_;
};

}  // namespace vemo::ui
