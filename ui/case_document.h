#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <optional>
#include <string>

#include "vemo/calculation.h"

class QWidget;

namespace vemo::ui {

class ModalHost;
class RecentFiles;

// Where the case is shown and edited: the main dialog.
class CaseView {
public:
    virtual ~CaseView() = default;
    // The case as the window shows it now.
    virtual CalcCase CurrentCase() const = 0;
    // Shows the case: bolt list, type, kind and load fields.
    virtual void ShowCase(const CalcCase& calcCase) = 0;
};

// The case as a document: the file it was opened from or saved to, its undo
// history, whether it differs from that file, and the commands that read or
// write files (新建, 打开, 保存, 另存为, 导入坐标, 导出坐标) or paste
// coordinates. The window's title names the file and marks unsaved changes.
//
// Every change of the case becomes one undoable step: the view records what
// the user changed (Record), the document's own commands push theirs. A file
// that cannot be read or is not valid changes nothing and is named, with what
// is wrong, in a message.
class CaseDocument : public QObject {
    Q_OBJECT
public:
    CaseDocument(CaseView& view, QWidget& window, ModalHost& host, RecentFiles& recentFiles);
    ~CaseDocument() override;

    QUndoStack& undoStack() { return undoStack_; }
    const QString& filePath() const { return filePath_; }
    bool isModified() const { return !undoStack_.isClean(); }

    // Makes what the user changed in the view since the last step one step;
    // nothing when the case is unchanged. Steps with the same typingKey (one
    // per load field) merge until EndTyping.
    void Record(const QString& text, int typingKey = -1);
    void EndTyping() { ++typingSession_; }

    // Offers to save unsaved changes: false when the user cancelled (or the
    // save failed), so that nothing may be lost.
    bool MaybeSave();

    void New();
    void Open();
    // Opens this case file, as dropping it or choosing it from the recent files does.
    bool OpenFile(const QString& path);
    // A coordinate list (.csv, .txt) is imported, anything else opened.
    void OpenOrImport(const QString& path);
    bool Save();
    bool SaveAs();
    void ImportCoordinates();
    void ImportCoordinatesFrom(const QString& path);
    void ExportCoordinates();
    void PasteCoordinates();

    // Shows a case of the history (for the undo steps).
    void Show(const CalcCase& calcCase);

private:
    void PushAndShow(const QString& text, const CalcCase& next);
    std::optional<QByteArray> ReadFile(const QString& path);
    std::optional<CalcCase> ReadCaseFile(const QString& path);
    void Adopt(const QString& path, const CalcCase& calcCase);
    bool WriteFile(const QString& path, const std::string& bytes);
    void AppendCoordinateText(const QString& stepText, const QString& text, const QString& messageHead);
    void SetFilePath(const QString& path);
    QString DisplayName() const;
    void UpdateTitle();

    CaseView& view_;
    QWidget& window_;
    ModalHost& host_;
    RecentFiles& recentFiles_;
    QUndoStack undoStack_;
    CalcCase shown_;   // the case as the last step left it
    QString caption_;  // the window's own caption, after the file name
    QString filePath_;
    bool showing_ = false;
    int typingSession_ = 0;
};

}  // namespace vemo::ui
