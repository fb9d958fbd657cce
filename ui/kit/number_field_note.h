#pragma once

class QLineEdit;

namespace vemo::ui {

// Marks a number field while its text is not wholly a number, as it is
// typed: a red outline, and a tooltip saying what the calculation will read
// from it ("按 12 计算"). The calculation's rule is not changed, only shown.
// The field's own tooltip comes back once the text is a number again.
void WatchNumberField(QLineEdit* field);

// Whether the field is marked now.
bool HasNumberNote(const QLineEdit* field);

}  // namespace vemo::ui
