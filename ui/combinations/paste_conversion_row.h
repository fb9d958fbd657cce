#pragma once

#include <QString>

#include <functional>

#include "vemo/combination_paste.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QWidget;

namespace vemo::ui {

// The paste previews' row of conversions, as the core reads pasted loads
// (PasteConversion): "N取反", "V取反", "M取反" (objects "negateN", …) and the
// force and moment units ("forceUnit", "momentUnit"). Built into the given
// layout with owner's widgets; changed runs after each change of any of them.
class PasteConversionRow {
public:
    PasteConversionRow(QWidget& owner, QBoxLayout& layout, const std::function<void()>& changed);

    PasteConversion conversion() const;

private:
    QCheckBox* negate_[3] = {};
    QComboBox* forceUnit_ = nullptr;
    QComboBox* momentUnit_ = nullptr;
};

}  // namespace vemo::ui
