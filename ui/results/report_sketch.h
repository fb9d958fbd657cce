#pragma once

#include <QImage>

#include <string_view>

#include "vemo/layout_sketch.h"

class QTextDocument;

// The 计算书's layout sketch as a picture: the report file carries it as SVG,
// which the text document of the results window, the PDF and the ODF
// document take as an image, drawn here from the core's lines, circles and
// texts.

namespace vemo::ui {

// The sketch drawn at scale times its size in px, on white.
QImage SketchPicture(const LayoutSketch& sketch, double scale);

// Gives the document the picture of the sketch the report's bytes carry,
// under the name its image element uses, so the document shows it in the
// image's place. A report without a sketch, or with one that is not ours,
// leaves the document as it is (the image stays empty).
void AddSketchPicture(QTextDocument& document, std::string_view reportBytes);

}  // namespace vemo::ui
