#pragma once

#include <QUndoCommand>

#include "document/case_document.h"

namespace vemo::ui {

// One undoable step: the document before and after it, the file included.
// Undo restores the state before, redo the state after. Steps of typing in
// one field (the same typing key and session) merge into one; a merged step
// that ends where it began is dropped.
class CaseEdit : public QUndoCommand {
public:
    // The document is already in the state after (the step has been done),
    // so the first redo, which pushing the step runs, does nothing.
    CaseEdit(CaseDocument& document, const QString& text, CaseDocument::Snapshot before, CaseDocument::Snapshot after,
             int typingKey = -1, int typingSession = 0);

    void undo() override;
    void redo() override;
    int id() const override { return typingKey_; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    CaseDocument& document_;
    CaseDocument::Snapshot before_;
    CaseDocument::Snapshot after_;
    bool done_ = true;
    int typingKey_;
    int typingSession_;
};

}  // namespace vemo::ui
