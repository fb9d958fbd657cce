#include "case_edit.h"

#include "case_document.h"

namespace vemo::ui {

CaseEdit::CaseEdit(CaseDocument& document, const QString& text, CalcCase before, CalcCase after, bool alreadyShown,
                   int typingKey, int typingSession)
    : QUndoCommand(text),
      document_(document),
      before_(std::move(before)),
      after_(std::move(after)),
      skipRedo_(alreadyShown),
      typingKey_(typingKey),
      typingSession_(typingSession) {}

void CaseEdit::undo() { document_.Show(before_); }

void CaseEdit::redo() {
    if (skipRedo_) {
        skipRedo_ = false;
        return;
    }
    document_.Show(after_);
}

bool CaseEdit::mergeWith(const QUndoCommand* other) {
    const auto* typed = static_cast<const CaseEdit*>(other);  // the stack merges only steps of the same id
    if (typed->typingSession_ != typingSession_) return false;
    after_ = typed->after_;
    setObsolete(after_ == before_);
    return true;
}

}  // namespace vemo::ui
