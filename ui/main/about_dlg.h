#pragma once

#include "kit/dialog_from_template.h"

namespace vemo::ui {

// The about box: the program's title, version, release and publisher.
class CAboutDlg : public TemplateDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent);
};

}  // namespace vemo::ui
