#include "modal_host.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "vemo/messages.h"

namespace vemo::ui {

void PlatformModalHost::ShowMessage(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok, owner);
    box.exec();
}

int PlatformModalHost::RunModal(QDialog& dialog) { return dialog.exec(); }

QString PlatformModalHost::AskSaveFileName(QWidget* owner, const QString& caption, const QString& filter) {
    return QFileDialog::getSaveFileName(owner, caption, QString(), filter);
}

bool PlatformModalHost::AskPrint(QWidget* owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace vemo::ui
