#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <functional>

#include "kit/modal_host.h"

// Answers in place of the user: records every message, shows each modal
// dialog without blocking and hands it to the test, then closes it; a
// modeless one is shown and handed over too, and stays open.
class RecordingHost final : public vemo::ui::ModalHost {
public:
    QStringList messages;
    QList<QWidget*> messageOwners;
    QStringList modalTitles;
    std::function<void(QDialog&)> onModal;
    QString saveFileName;                                            // what the save dialog answers
    QString openFileName;                                            // what the open dialog answers
    vemo::ui::SaveChoice saveChoice = vemo::ui::SaveChoice::Cancel;  // the answer to "save the changes?"
    QStringList fileDialogs;                                         // the captions of the file dialogs asked, in order
    QStringList suggestedPaths;                                      // where each save dialog started
    QStringList openDirectories;                                     // where each open dialog started
    QStringList questions;                                           // the "save the changes?" questions asked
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

    // A modeless window is recorded and handed over as a modal one is, and
    // left open unless the test closes it.
    void ShowModeless(QDialog& dialog) override {
        modalTitles << dialog.windowTitle();
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) return;
        if (onModal) onModal(dialog);
    }

    QString AskSaveFileName(QWidget*, const QString& caption, const QString&, const QString& suggestedPath) override {
        fileDialogs << caption;
        suggestedPaths << suggestedPath;
        return saveFileName;
    }

    QString AskOpenFileName(QWidget*, const QString& caption, const QString&, const QString& directory) override {
        fileDialogs << caption;
        openDirectories << directory;
        return openFileName;
    }

    vemo::ui::SaveChoice AskSaveChanges(QWidget*, const QString& question) override {
        questions << question;
        return saveChoice;
    }

    bool AskPrint(QWidget*, QPrinter&) override {
        ++printRequests;
        return false;
    }
};
