#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "check/capacity_check_settings.h"
#include "document/last_folders.h"
#include "vemo/calculation.h"

class QWidget;

namespace vemo::ui {

class ModalHost;
class RecentFiles;

// What one step of the history holds besides the file: the case as it is
// saved and calculated, and the capacity check's inputs, which are kept
// while the check is off (the case then has none).
struct CaseContent {
    CalcCase calcCase;
    CapacityCheckInputs keptCheck;

    CapacityCheckSettings capacityCheck() const {
        return {calcCase.check.has_value(), calcCase.check.value_or(keptCheck)};
    }
    friend bool operator==(const CaseContent&, const CaseContent&) = default;
};

// The file a run of steps belongs to. 打开 and 新建 start a new one; 另存为
// renames the one in use, for every step that belongs to it.
struct CaseFileSlot {
    QString path;       // absolute; empty while untitled
    CalcCase untitled;  // what an untitled document counts as unchanged from
};

// The one owner of the desktop program's case: the bolt table, the type, the
// kind, the loads and the capacity check, and the file it came from. Dialogs
// read it and change it only through its commands, each one undoable step;
// widgets show it when it says it changed. Undo and redo restore the file the
// case belonged to with it, so a step back over 打开 names the file before,
// and 保存 writes where the case shown came from.
//
// The document is unchanged (no "*" in the title) while the case equals what
// its file holds, as this program last read or wrote it; an untitled one
// while it equals the case it started as. The file commands (新建, 打开,
// 保存, 另存为, 导入坐标, 导出坐标, 粘贴坐标) ask through the modal host; a file
// that cannot be read or is not valid changes nothing and is named, with what
// is wrong, in a message.
class CaseDocument : public QObject {
    Q_OBJECT
public:
    // Starts untitled and unchanged with initial; the window's caption is
    // kept after the file name in its title.
    // The file dialogs start in the folder last used for their kind of file.
    CaseDocument(QWidget& window, ModalHost& host, RecentFiles& recentFiles, LastFolders& folders,
                 CaseContent initial = {});
    ~CaseDocument() override;

    const CalcCase& calcCase() const { return content_.calcCase; }
    const CaseContent& content() const { return content_; }
    CapacityCheckSettings capacityCheck() const { return content_.capacityCheck(); }

    QUndoStack& undoStack() { return undoStack_; }
    const QString& filePath() const { return file_->path; }
    bool isModified() const;

    // One undoable step named text: change edits a copy of the content, which
    // becomes the document's. Nothing happens when it leaves the content as
    // it was. Steps with the same typingKey (>= 0; one per typed field) merge
    // until EndTyping.
    void Edit(const QString& text, const std::function<void(CaseContent&)>& change, int typingKey = -1);
    void EndTyping() { ++typingSession_; }

    // The commands the main dialog's controls send.
    void SetBolts(const QString& text, const BoltTable& bolts);
    void SetType(CalcType type);
    void SetKind(BoltKind kind);
    // field: 0 N, 1 V, 2 M, of the load fields or, while the case has a
    // combination table, of its first row; typing in one field is one step.
    void SetLoad(int field, const std::string& text);
    void SetCapacityCheck(const CapacityCheckSettings& check);

    // Offers to save unsaved changes: false when the user cancelled (or the
    // save failed), so that nothing may be lost.
    bool MaybeSave();

    // Starts a new untitled case: the fresh content's (by default an empty
    // case that keeps the check's inputs, off).
    void New();
    // What 新建 starts from, asked for at each 新建: the check as last chosen.
    void SetFreshContent(std::function<CaseContent()> fresh) { freshContent_ = std::move(fresh); }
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

    // One side of a step of the history.
    struct Snapshot {
        CaseContent content;
        std::shared_ptr<CaseFileSlot> file;
    };
    // Makes snapshot the document's state (the steps' undo and redo).
    void Restore(const Snapshot& snapshot);

signals:
    // The content changed, by a step done, undone or redone: whatever shows
    // it shows it afresh, and whatever was computed from it is out of date.
    void contentChanged();

private:
    Snapshot Current() const { return {content_, file_}; }
    void Push(const QString& text, const Snapshot& after, int typingKey = -1);
    std::optional<QByteArray> ReadFile(const QString& path);
    std::optional<CalcCase> ReadCaseFile(const QString& path);
    void Adopt(const QString& path, const CalcCase& calcCase);
    bool WriteCaseTo(const QString& path);
    bool WriteFile(const QString& path, const std::string& bytes);
    void AppendCoordinateText(const QString& stepText, const QString& text, const QString& messageHead);
    QString DisplayName() const;
    void UpdateTitle();

    QWidget& window_;
    ModalHost& host_;
    RecentFiles& recentFiles_;
    LastFolders& folders_;
    QUndoStack undoStack_;
    CaseContent content_;
    std::shared_ptr<CaseFileSlot> file_;
    QHash<QString, CalcCase> fileHolds_;  // by absolute path: what each file held when last read or written
    QString caption_;                     // the window's own caption, after the file name
    int typingSession_ = 0;
    std::function<CaseContent()> freshContent_;
};

}  // namespace vemo::ui
