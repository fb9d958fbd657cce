/*
 * Keeps a number field's note state in dynamic properties on the field itself, so nothing is held
 * elsewhere. ShowNote runs once when watching starts and again on every text change. It marks or
 * unmarks the field only when NumberFieldNote's verdict changes.
 */
#include "kit/number_field_note.h"

#include <QLineEdit>
#include <QString>
#include <QVariant>

#include <optional>
#include <string>

#include "vemo/number_parse.h"

namespace vemo::ui {

namespace {

// The field's own tooltip is kept here while the note stands in its place.
constexpr const char* kOwnTip = "vemoOwnToolTip";
// This property is true while the outline and the note tooltip are showing.
constexpr const char* kMarked = "vemoNumberNote";
constexpr const char* kOutline = "QLineEdit { border: 2px solid rgb(220, 0, 0); }";

void ShowNote(QLineEdit* field, const QString& text) {
    const std::optional<std::string> note = NumberFieldNote(text.toStdString());
    const bool marked = field->property(kMarked).toBool();
    if (note) {
        // The field's own tooltip is saved only on the change to marked, so a later note never
        // overwrites it with an earlier note.
        if (!marked) field->setProperty(kOwnTip, field->toolTip());
        field->setProperty(kMarked, true);
        field->setStyleSheet(QString::fromLatin1(kOutline));
        field->setToolTip(QString::fromStdString(*note));
    } else if (marked) {
        field->setProperty(kMarked, false);
        field->setStyleSheet(QString());
        field->setToolTip(field->property(kOwnTip).toString());
    }
}

}  // namespace

void WatchNumberField(QLineEdit* field) {
    // The field is the connection's context, so the connection ends when the field is destroyed.
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) { ShowNote(field, text); });
    // The text already in the field is checked at once, not just on the first change.
    ShowNote(field, field->text());
}

bool HasNumberNote(const QLineEdit* field) { return field->property(kMarked).toBool(); }

}  // namespace vemo::ui
