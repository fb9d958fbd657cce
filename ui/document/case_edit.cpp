/*
 * An undo command holding the document's state before and after one step; undo and redo hand these
 * snapshots to CaseDocument::Restore.
 */
#include "document/case_edit.h"

namespace vemo::ui {

CaseEdit::CaseEdit(CaseDocument& document, const QString& text, CaseDocument::Snapshot before,
                   CaseDocument::Snapshot after, int typingKey, int typingSession)
    : QUndoCommand(text),
      document_(document),
      before_(std::move(before)),
      after_(std::move(after)),
      typingKey_(typingKey),
      typingSession_(typingSession) {}

void CaseEdit::undo() {
    document_.Restore(before_);
    done_ = false;
}

void CaseEdit::redo() {
    // Skips the first redo, which push runs, because the document already shows after_; every
    // later redo restores it.
    if (!done_) document_.Restore(after_);
    done_ = true;
}

bool CaseEdit::mergeWith(const QUndoCommand* other) {
    const auto* typed = static_cast<const CaseEdit*>(other);  // the stack merges only steps of the same id
    // Merges only within one typing session, since EndTyping bumps the session. The merged step
    // takes the newer after state and is marked obsolete when it ends where it began, so the stack
    // drops it.
    if (typed->typingSession_ != typingSession_) return false;
    after_ = typed->after_;
    setObsolete(after_.content == before_.content && after_.file == before_.file);
    return true;
}

}  // namespace vemo::ui
