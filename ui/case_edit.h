#pragma once

#include <QUndoCommand>

#include "vemo/calculation.h"

namespace vemo::ui {

class CaseDocument;

// One undoable step: the whole case before and after it. Undo shows the case
// before, redo the case after. Steps of typing in one load field (the same
// typing key and session) merge into one; a merged step that ends where it
// began is dropped.
class CaseEdit : public QUndoCommand {
public:
    // alreadyShown: the window already shows after (the user made the change
    // there), so the first redo, which pushing the step runs, does nothing.
    CaseEdit(CaseDocument& document, const QString& text, CalcCase before, CalcCase after, bool alreadyShown,
             int typingKey = -1, int typingSession = 0);

    void undo() override;
    void redo() override;
    int id() const override { return typingKey_; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    CaseDocument& document_;
    CalcCase before_;
    CalcCase after_;
    bool skipRedo_;
    int typingKey_;
    int typingSession_;
};

}  // namespace vemo::ui
