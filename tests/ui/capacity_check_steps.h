/*
 * Drives a capacity-check dialog from a test through a list of steps. In each step the first word
 * picks the control and the rest of the step is the value. Combo boxes, line edits, the connection
 * buttons and the check boxes are each set as a user would set them, through QTest clicks and
 * typing. An unknown first word fails the test.
 */
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "check/capacity_check_dlg.h"
#include "check/capacity_check_dlg_ids.h"

namespace capacity_check_steps {

namespace ids = vemo::ui::capacity_check_ids;

// What the user does in the dialog, one step a word pair: "connection
// bearing", "grade 10.9", "diameter M24", "steel Q420", "surface <index>",
// "shearPlanes 2", "thickness 16", "slip 0.33", "frictionPlanes 2",
// "threads on", "check off".
inline void Act(vemo::ui::CCapacityCheckDlg& dialog, const QStringList& steps) {
    for (const QString& step : steps) {
        const QString what = step.section(' ', 0, 0);
        // Section 1 with no end index takes everything after the first space, so a value may
        // itself hold spaces; a step with no space gives an empty value.
        const QString value = step.section(' ', 1);
        const auto choose = [&](int id) {
            auto* list = dialog.controlAs<QComboBox>(id);
            const int index = list->findText(value);
            // The item text is matched first, and the value is read as an index only when no text
            // matches, so "surface 2" picks the third item. An unmatched value that is not a
            // number reads as 0 and picks the first item.
            list->setCurrentIndex(index >= 0 ? index : value.toInt());
        };
        const auto type = [&](int id) {
            auto* edit = dialog.controlAs<QLineEdit>(id);
            edit->selectAll();
            QTest::keyClicks(edit, value);
            // Selecting all and then typing replaces the old text. An empty value types nothing,
            // so Delete removes the selected text instead.
            if (value.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
        };
        if (what == "connection") {
            // Any value other than friction or bearing clicks the ordinary button.
            const int id = value == "friction" ? ids::kFriction : value == "bearing" ? ids::kBearing : ids::kOrdinary;
            QTest::mouseClick(dialog.button(id), Qt::LeftButton);
        } else if (what == "grade") {
            choose(ids::kGrade);
        } else if (what == "diameter") {
            choose(ids::kDiameter);
        } else if (what == "steel") {
            choose(ids::kSteel);
        } else if (what == "surface") {
            choose(ids::kSurface);
        } else if (what == "hole") {
            choose(ids::kHole);
        } else if (what == "shearPlanes") {
            type(ids::kShearPlanes);
        } else if (what == "thickness") {
            type(ids::kThickness);
        } else if (what == "slip") {
            type(ids::kSlip);
        } else if (what == "frictionPlanes") {
            type(ids::kFrictionPlanes);
        } else if (what == "threads" || what == "check") {
            auto* box = dialog.button(what == "threads" ? ids::kThreads : ids::kEnabled);
            // The box is clicked only when its state differs, so "on" leaves an already checked
            // box checked instead of toggling it off.
            if (box->isChecked() != (value == "on")) QTest::mouseClick(box, Qt::LeftButton);
        } else {
            // QFAIL returns from Act, so no later step in the list is run.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

}  // namespace capacity_check_steps
