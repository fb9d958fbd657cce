/*
 * Implements ModalHost with Qt's standard message box, file dialogs and print dialog. Every call
 * except ShowModeless blocks until the user answers. Message boxes take their caption from the
 * application's title.
 */
#include "kit/modal_host.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "document/document_texts.h"
#include "vemo/messages.h"

namespace vemo::ui {

void PlatformModalHost::ShowMessage(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok, owner);
    box.exec();
}

int PlatformModalHost::RunModal(QDialog& dialog) { return dialog.exec(); }

// Raising and activating brings an already open window to the front instead of leaving it behind
// the caller.
void PlatformModalHost::ShowModeless(QDialog& dialog) {
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

QString PlatformModalHost::AskSaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                                           const QString& suggestedPath) {
    // QFileDialog returns an empty string when the user cancels.
    return QFileDialog::getSaveFileName(owner, caption, suggestedPath, filter);
}

QString PlatformModalHost::AskOpenFileName(QWidget* owner, const QString& caption, const QString& filter,
                                           const QString& directory) {
    return QFileDialog::getOpenFileName(owner, caption, directory, filter);
}

SaveChoice PlatformModalHost::AskSaveChanges(QWidget* owner, const QString& question) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle), question, QMessageBox::NoButton, owner);
    QPushButton* save = box.addButton(QString::fromUtf8(texts::kSaveButton), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QString::fromUtf8(texts::kDiscardButton), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8(texts::kCancelButton), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    // Any outcome other than the save or discard button, including Escape or closing the box,
    // counts as Cancel.
    if (box.clickedButton() == save) return SaveChoice::Save;
    if (box.clickedButton() == discard) return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

bool PlatformModalHost::AskPrint(QWidget* owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, owner);
    // True only when the user accepted the print dialog, which has written its settings into
    // printer.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace vemo::ui
