#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>
#include <string_view>

class QTextDocument;

namespace vemo::ui {

class CaseDocument;

// Importing a report of 100 bolts into a text document takes longer than
// everything else 计算 does together. So while the program is idle after the
// case changes, this runs the case and imports the report it gives; 计算 then
// takes the document instead of importing the file again.
//
// A document is handed out only for exactly the bytes it was imported from,
// so a report for inputs that changed since is never shown: the caller then
// imports the file itself. A case the calculation refuses prepares nothing.
class ReportPreparer : public QObject {
    Q_OBJECT
public:
    ReportPreparer(const CaseDocument& document, QObject* parent);
    ~ReportPreparer() override;

    // The document imported from these GBK bytes, once; null when none is
    // ready for them. Nothing more is prepared until PrepareWhenIdle: the
    // results window would wait for it.
    std::unique_ptr<QTextDocument> Take(std::string_view reportBytes);
    // Prepares once the events waiting have been handled; after a change of
    // the case, and after the results window closes, for the next 计算.
    void PrepareWhenIdle();

signals:
    // A document is ready for the case as it stands, or the case gives none.
    void prepared();

private:
    void Prepare();

    const CaseDocument& document_;
    QTimer idle_;
    std::string bytes_;  // what prepared_ was imported from
    std::unique_ptr<QTextDocument> prepared_;
};

}  // namespace vemo::ui
