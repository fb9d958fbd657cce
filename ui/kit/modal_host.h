#pragma once

#include <QString>

class QDialog;
class QPrinter;
class QWidget;

namespace vemo::ui {

// The answers to "save the changes first?".
enum class SaveChoice { Save, Discard, Cancel };

// Everything that waits for the user: message boxes, modal dialogs, file and
// print choices. The dialogs ask through this, so that tests can answer in
// place of a user.
class ModalHost {
public:
    virtual ~ModalHost() = default;

    // A message box owned by owner, captioned with the application's title,
    // with one OK button.
    virtual void ShowMessage(QWidget* owner, const QString& text) = 0;
    // Runs dialog modally; returns its result code.
    virtual int RunModal(QDialog& dialog) = 0;
    // Shows a modeless window (or brings it to the front) and returns at once.
    virtual void ShowModeless(QDialog& dialog) = 0;
    // A file name to write, or empty when the user cancelled. The dialog
    // starts at suggestedPath when one is given.
    virtual QString AskSaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                                    const QString& suggestedPath = {}) = 0;
    // An existing file to read, or empty when the user cancelled. The
    // dialog starts in directory when one is given.
    virtual QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& filter,
                                    const QString& directory = {}) = 0;
    // The question before work would be lost: 保存, 不保存 or 取消.
    virtual SaveChoice AskSaveChanges(QWidget* owner, const QString& question) = 0;
    // Whether to print, after the user set up the printer.
    virtual bool AskPrint(QWidget* owner, QPrinter& printer) = 0;
};

// The real thing: Qt's message box, file dialog and print dialog.
class PlatformModalHost final : public ModalHost {
public:
    void ShowMessage(QWidget* owner, const QString& text) override;
    int RunModal(QDialog& dialog) override;
    void ShowModeless(QDialog& dialog) override;
    QString AskSaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                            const QString& suggestedPath = {}) override;
    QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& filter,
                            const QString& directory = {}) override;
    SaveChoice AskSaveChanges(QWidget* owner, const QString& question) override;
    bool AskPrint(QWidget* owner, QPrinter& printer) override;
};

}  // namespace vemo::ui
