#pragma once

#include <QByteArray>
#include <QString>

// Qt's PDF writer names a document's title and creator only; readers show
// the author and the subject from the document information dictionary.

namespace vemo::ui {

// pdf, as Qt wrote it, with the author and the subject (each only when not
// empty) added to its document information and the cross-reference table
// moved to match. A file in another form is given back as it is.
QByteArray WithAuthorAndSubject(const QByteArray& pdf, const QString& author, const QString& subject);

}  // namespace vemo::ui
