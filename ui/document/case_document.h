#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "check/capacity_check_settings.h"
#include "document/last_folders.h"
#include "vemo/case_model.h"

class QWidget;

namespace vemo::ui {

class ModalHost;
class RecentFiles;

// The file a run of steps belongs to. 打开 and 新建 start a new one; 另存为
// renames the one in use, for every step that belongs to it.
struct CaseFileSlot {
    QString path;       // absolute; empty while untitled
    CalcCase untitled;  // what an untitled document counts as unchanged from
};

// The one owner of the desktop program's case: the core's CaseModel, which
// holds the case with every rule of editing it and the last run's outcome,
// and the file it came from. Dialogs read it and change it only through its
// commands, each one undoable step (a step holds the model's CaseInputs);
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
                 CaseInputs initial = {});
    ~CaseDocument() override;

    const CaseModel& model() const { return model_; }
    const CalcCase& calcCase() const { return model_.calcCase(); }
    const CaseInputs& content() const { return model_.inputs(); }
    CheckSettings capacityCheck() const { return model_.check(); }

    QUndoStack& undoStack() { return undoStack_; }
    const QString& filePath() const { return file_->path; }
    bool isModified() const;

    // One undoable step named text: change edits a copy of the model, whose
    // inputs become the document's. Nothing happens when it leaves them as
    // they were. Steps with the same typingKey (>= 0; one per typed field)
    // merge until EndTyping.
    void Edit(const QString& text, const std::function<void(CaseModel&)>& change, int typingKey = -1);
    void EndTyping() { ++typingSession_; }

    // The commands the main dialog's controls send, each the model's. A
    // refusal is the message to show, and nothing changed.
    void SetBolts(const QString& text, const BoltTable& bolts);
    std::optional<std::string> AddBolt(const std::string& x, const std::string& y);
    std::optional<std::string> ModifyBolt(int index, const std::string& x, const std::string& y);
    void DeleteBolts(std::span<const int> indices);
    void SetType(CalcType type);
    void SetKind(BoltKind kind);
    // Typing in one field is one step.
    void SetLoad(LoadField field, const std::string& text);
    void SetCapacityCheck(const CheckSettings& check);
    void SetCombinationTable(const CombinationTable& table);
    void SetProject(const ProjectBlock& project);

    // 计算: the model's run of the case as it stands; its outcome stays the
    // document's until the case changes (outcome()).
    const CalcOutcome& Calculate() { return model_.Calculate(); }
    const CalcOutcome* outcome() const { return model_.outcome(); }

    // Offers to save unsaved changes: false when the user cancelled (or the
    // save failed), so that nothing may be lost.
    bool MaybeSave();

    // Starts a new untitled case: the fresh content's (by default an empty
    // case that keeps the check's inputs, off).
    void New();
    // What 新建 starts from, asked for at each 新建: the check as last chosen.
    void SetFreshContent(std::function<CaseInputs()> fresh) { freshContent_ = std::move(fresh); }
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
        CaseInputs content;
        std::shared_ptr<CaseFileSlot> file;
    };
    // Makes snapshot the document's state (the steps' undo and redo).
    void Restore(const Snapshot& snapshot);

signals:
    // The content changed, by a step done, undone or redone: whatever shows
    // it shows it afresh, and whatever was computed from it is out of date.
    void contentChanged();

private:
    Snapshot Current() const { return {model_.inputs(), file_}; }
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
    CaseModel model_;
    std::shared_ptr<CaseFileSlot> file_;
    QHash<QString, CalcCase> fileHolds_;  // by absolute path: what each file held when last read or written
    QString caption_;                     // the window's own caption, after the file name
    int typingSession_ = 0;
    std::function<CaseInputs()> freshContent_;
};

}  // namespace vemo::ui
