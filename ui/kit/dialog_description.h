#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

#include <vector>

// A dialog described the way its resource template describes it: one entry per
// control, positions and sizes in dialog units, in tab order.

namespace vemo::ui {

enum class ControlKind {
    DefaultButton,
    Button,
    Static,
    GroupBox,
    Edit,
    List,
    Picture,   // a bitmap resource, shown at its own size
    Icon,      // an icon resource
    Radio,     // automatic radio button; the handlers keep pairs consistent
    CheckBox,  // automatic check box
    DropList,  // drop-down list of fixed choices, filled by the owning dialog
    Custom,    // a widget the owning dialog supplies
};

enum ControlFlag : unsigned {
    kNoFlags = 0,
    kTabStop = 1u << 0,
    kFlat = 1u << 1,
    kDisabled = 1u << 2,
};

inline constexpr int kNoId = -1;

struct ControlTemplate {
    int id = kNoId;
    ControlKind kind = ControlKind::Static;
    QString text;
    int x = 0, y = 0, cx = 0, cy = 0;
    unsigned flags = kNoFlags;
    int resource = 0;  // bitmap or icon id for Picture and Icon
};

struct DialogTemplate {
    int id = 0;
    QString caption;
    QStringList fontFamilies;  // first choice first; the rest are fallbacks
    int pointSize = 9;
    int cx = 0, cy = 0;
    Qt::WindowFlags windowFlags;
    std::vector<ControlTemplate> controls;
};

// Font families of the templates, with installed CJK fonts as fallbacks.
QStringList SongTiFamilies();
QStringList HeiTiFamilies();

}  // namespace vemo::ui
