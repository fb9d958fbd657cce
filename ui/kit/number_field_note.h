#pragma once

class QLineEdit;

namespace vemo::ui {

// Marks a number field while its text is not wholly a number, as it is
// typed: a red outline, and the core's note (NumberFieldNote) as its tooltip,
// saying that the commands refuse such a text. The field's own tooltip comes
// back once the text is a number again.
void WatchNumberField(QLineEdit* field);

// Whether the field is marked now.
bool HasNumberNote(const QLineEdit* field);

}  // namespace vemo::ui
