#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <functional>

#include "modal_host.h"

// Answers in place of the user: records every message, shows each modal
// dialog without blocking and hands it to the test, then closes it.
class RecordingHost final : public vemo::ui::ModalHost {
public:
    QStringList messages;
    QList<QWidget*> messageOwners;
    QStringList modalTitles;
    std::function<void(QDialog&)> onModal;
    QString saveFileName;  // what the file dialog answers
    int printRequests = 0;

    void ShowMessage(QWidget* owner, const QString& text) override {
        messages << text;
        messageOwners << owner;
    }

    int RunModal(QDialog& dialog) override {
        modalTitles << dialog.windowTitle();
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) return QDialog::Rejected;
        if (onModal) onModal(dialog);
        if (dialog.isVisible()) dialog.reject();
        return dialog.result();
    }

    QString AskSaveFileName(QWidget*, const QString&, const QString&) override { return saveFileName; }

    bool AskPrint(QWidget*, QPrinter&) override {
        ++printRequests;
        return false;
    }
};
