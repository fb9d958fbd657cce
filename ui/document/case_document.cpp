/*
 * Holds the open case and its history. Every change goes through Edit and Push as an undoable
 * CaseEdit, and the file commands ask through the modal host and report failures in messages. Each
 * snapshot pairs the model's inputs with a shared CaseFileSlot, so undo brings back the file a
 * state belonged to, and SaveAs, which renames the slot, renames it for every step that shares it.
 * fileHolds_ records what each absolute path held at the last read or write. isModified compares
 * the case with that entry, or with the slot's untitled case. UpdateTitle runs on each stack index
 * change and after each save, so the title's modified mark follows.
 */
#include "document/case_document.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QWidget>

#include "document/case_edit.h"
#include "document/document_texts.h"
#include "kit/modal_host.h"
#include "document/recent_files.h"
#include "vemo/case_file.h"
#include "vemo/coordinate_list.h"
#include "vemo/messages.h"
#include "vemo/text_file.h"

namespace vemo::ui {

namespace {

// Case files and coordinate lists are a few kilobytes; anything this large
// is some other file, and is not read into memory.
constexpr qint64 kMaxInputFileBytes = 8 * 1024 * 1024;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString NativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// The head, the native path, the separator, then the reason.
QString NotOpened(const QString& path, const QString& what) {
    return Utf8(texts::kMsgNotOpened) + NativePath(path) + Utf8(texts::kFileFaultSeparator) + what;
}

// A file name in folder, or the name alone before any folder was used.
QString InFolder(const QString& folder, const QString& name) { return folder.isEmpty() ? name : folder + '/' + name; }

// Adds the suffix only when the name has none at all: "plan" becomes "plan.json", but "plan.txt"
// stays "plan.txt".
QString WithSuffix(const QString& path, const char* suffix) {
    return QFileInfo(path).suffix().isEmpty() ? path + '.' + QLatin1String(suffix) : path;
}

}  // namespace

CaseDocument::CaseDocument(QWidget& window, ModalHost& host, RecentFiles& recentFiles, LastFolders& folders,
                           CaseInputs initial)
    : QObject(&window),
      window_(window),
      host_(host),
      recentFiles_(recentFiles),
      folders_(folders),
      model_(std::move(initial)),
      file_(std::make_shared<CaseFileSlot>(CaseFileSlot{{}, model_.calcCase()})),
      caption_(window.windowTitle()) {
    // Push, undo, redo and merges all move the index, and the title follows each of them.
    connect(&undoStack_, &QUndoStack::indexChanged, this, &CaseDocument::UpdateTitle);
    UpdateTitle();
}

// The history is emptied as the stack goes; nobody may hear of it then, this
// document and its window least of all.
CaseDocument::~CaseDocument() { undoStack_.disconnect(); }

bool CaseDocument::isModified() const {
    if (file_->path.isEmpty()) return !(model_.calcCase() == file_->untitled);
    const auto held = fileHolds_.constFind(file_->path);
    // A titled document whose path has no recorded content counts as modified.
    return held == fileHolds_.cend() || !(*held == model_.calcCase());
}

void CaseDocument::Edit(const QString& text, const std::function<void(CaseModel&)>& change, int typingKey) {
    // The change runs on a copy, so a change that does nothing leaves the document untouched. The
    // step keeps the current file_, so an edit stays with the file the case belongs to.
    CaseModel next = model_;
    change(next);
    if (next.inputs() == model_.inputs()) return;
    Push(text, {next.inputs(), file_}, typingKey);
}

void CaseDocument::SetBolts(const QString& text, const BoltTable& bolts) {
    Edit(text, [&bolts](CaseModel& next) { next.SetBolts(bolts); });
}

// The refusal is captured out of the lambda; as a refusal changes nothing, Edit pushes no step and
// only the message comes back.
std::optional<std::string> CaseDocument::AddBolt(const std::string& x, const std::string& y) {
    std::optional<std::string> refusal;
    Edit(Utf8(texts::kEditAdd), [&](CaseModel& next) { refusal = next.AddBolt(x, y); });
    return refusal;
}

std::optional<std::string> CaseDocument::ModifyBolt(int index, const std::string& x, const std::string& y) {
    std::optional<std::string> refusal;
    Edit(Utf8(texts::kEditModify), [&](CaseModel& next) { refusal = next.ModifyBolt(index, x, y); });
    return refusal;
}

void CaseDocument::DeleteBolts(std::span<const int> indices) {
    Edit(Utf8(texts::kEditDelete), [indices](CaseModel& next) { next.DeleteBolts(indices); });
}

void CaseDocument::SetType(CalcType type) {
    Edit(Utf8(texts::kEditType), [type](CaseModel& next) { next.SetType(type); });
}

void CaseDocument::SetKind(BoltKind kind) {
    Edit(Utf8(texts::kEditKind), [kind](CaseModel& next) { next.SetKind(kind); });
}

void CaseDocument::SetLoad(LoadField field, const std::string& text) {
    // The field doubles as the typing key, so keystrokes in one field merge into one step until
    // EndTyping.
    Edit(
        Utf8(texts::kEditLoad) + QLatin1String(LoadFieldName(field)),
        [&](CaseModel& next) { next.SetLoad(field, text); }, static_cast<int>(field));
}

void CaseDocument::SetCapacityCheck(const CheckSettings& check) {
    Edit(Utf8(texts::kEditCapacityCheck), [&check](CaseModel& next) { next.SetCheck(check); });
}

void CaseDocument::SetCombinationTable(const CombinationTable& table) {
    Edit(Utf8(texts::kEditCombinations), [&table](CaseModel& next) { next.SetCombinationTable(table); });
}

void CaseDocument::SetProject(const ProjectBlock& project) {
    Edit(Utf8(texts::kEditProject), [&project](CaseModel& next) { next.SetProject(project); });
}

void CaseDocument::Push(const QString& text, const Snapshot& after, int typingKey) {
    // before is taken ahead of Restore, which replaces model_ and file_. Restoring first means the
    // document already shows after when push calls redo, which CaseEdit skips on its first run.
    Snapshot before = Current();
    Restore(after);
    undoStack_.push(new CaseEdit(*this, text, std::move(before), after, typingKey, typingSession_));
}

void CaseDocument::Restore(const Snapshot& snapshot) {
    // Worked out before model_.Restore overwrites the inputs; a snapshot with the same content
    // still updates the title but emits nothing.
    const bool changed = !(snapshot.content == model_.inputs());
    model_.Restore(snapshot.content);
    file_ = snapshot.file;
    UpdateTitle();
    if (changed) emit contentChanged();
}

bool CaseDocument::MaybeSave() {
    if (!isModified()) return true;
    const QString question = Utf8(texts::kSaveQuestionHead) + DisplayName() + Utf8(texts::kSaveQuestionTail);
    switch (host_.AskSaveChanges(&window_, question)) {
        case SaveChoice::Save:
            // A failed save returns false, so the caller stops as it would on Cancel.
            return Save();
        case SaveChoice::Discard:
            return true;
        case SaveChoice::Cancel:
            break;
    }
    return false;
}

void CaseDocument::New() {
    if (!MaybeSave()) return;
    // The fresh model starts as a copy of the current one, and freshContent_, when set, replaces
    // its inputs. The new slot's untitled case is the fresh case, so the new document starts
    // unchanged.
    CaseModel fresh = model_;
    fresh.New();
    if (freshContent_) fresh.Restore(freshContent_());
    Push(Utf8(texts::kEditNew), {fresh.inputs(), std::make_shared<CaseFileSlot>(CaseFileSlot{{}, fresh.calcCase()})});
}

void CaseDocument::Open() {
    if (!MaybeSave()) return;
    const QString path = host_.AskOpenFileName(&window_, Utf8(texts::kOpenCaption), Utf8(texts::kCaseFilter),
                                               folders_.folder(FileKind::Case));
    if (path.isEmpty()) return;
    // The folder is remembered even when the file then fails to read or parse.
    folders_.Remember(FileKind::Case, path);
    if (const auto opened = ReadCaseFile(path)) Adopt(path, *opened);
}

bool CaseDocument::OpenFile(const QString& path) {
    const auto opened = ReadCaseFile(path);
    // Reads before asking to save, so a file that cannot be opened never prompts; returns false
    // when either step fails.
    if (!opened || !MaybeSave()) return false;
    Adopt(path, *opened);
    return true;
}

void CaseDocument::OpenOrImport(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is compared lowercased, so "PTS.CSV" is imported too.
    if (suffix == QLatin1String(texts::kCsvSuffix) || suffix == QLatin1String("txt")) {
        ImportCoordinatesFrom(path);
    } else {
        OpenFile(path);
    }
}

std::optional<QByteArray> CaseDocument::ReadFile(const QString& path) {
    QFile file(path);
    // A device that never ends reads as too large too.
    QByteArray bytes;
    // Reads at most one byte past the limit, which is enough to tell an oversized file without
    // reading all of it.
    if (file.open(QIODevice::ReadOnly)) bytes = file.read(kMaxInputFileBytes + 1);
    // Catches both a failed open and a failed read; a path that no longer exists is also dropped
    // from the recent files.
    if (file.error() != QFileDevice::NoError) {
        if (!file.exists()) recentFiles_.Remove(path);
        host_.ShowMessage(
            &window_, NotOpened(path, Utf8(texts::kMsgNotRead) + file.errorString() + Utf8(texts::kMsgNotReadTail)));
        return std::nullopt;
    }
    // Exactly 8 MiB (8,388,608 bytes) is accepted; one byte more is refused.
    if (bytes.size() > kMaxInputFileBytes) {
        host_.ShowMessage(&window_, NotOpened(path, Utf8(texts::kMsgFileTooLarge)));
        return std::nullopt;
    }
    return bytes;
}

std::optional<CalcCase> CaseDocument::ReadCaseFile(const QString& path) {
    const auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    try {
        // An invalid file throws CaseError, and its message is shown after the path.
        return ParseCase(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
    } catch (const CaseError& fault) {
        host_.ShowMessage(&window_, NotOpened(path, QString::fromStdString(fault.message())));
        return std::nullopt;
    }
}

void CaseDocument::Adopt(const QString& path, const CalcCase& calcCase) {
    // The key is the absolute path, the same form the slot keeps, so isModified finds the entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    fileHolds_.insert(absolute, calcCase);
    CaseModel opened = model_;
    opened.Open(calcCase);
    // The opened slot carries no untitled case, because a slot with a path is judged by fileHolds_
    // instead. Undoing this step restores the previous slot.
    Push(Utf8(texts::kEditOpen), {opened.inputs(), std::make_shared<CaseFileSlot>(CaseFileSlot{absolute, {}})});
    recentFiles_.Add(absolute);
}

bool CaseDocument::Save() {
    // An untitled document has nowhere to write, so it goes through SaveAs.
    if (file_->path.isEmpty()) return SaveAs();
    return WriteCaseTo(file_->path);
}

bool CaseDocument::SaveAs() {
    // An untitled case suggests its display name with the case suffix, in the folder last used for
    // cases; a titled one suggests its own path.
    const QString suggested = file_->path.isEmpty() ? InFolder(folders_.folder(FileKind::Case),
                                                               DisplayName() + '.' + QLatin1String(texts::kCaseSuffix))
                                                    : file_->path;
    const QString chosen =
        host_.AskSaveFileName(&window_, Utf8(texts::kSaveAsCaption), Utf8(texts::kCaseFilter), suggested);
    if (chosen.isEmpty()) return false;
    folders_.Remember(FileKind::Case, chosen);
    // The suffix is added before the path is made absolute, and that absolute form is what
    // fileHolds_ and the slot keep.
    const QString path = QFileInfo(WithSuffix(chosen, texts::kCaseSuffix)).absoluteFilePath();
    if (!WriteCaseTo(path)) return false;
    // Every step of this file's history now belongs to the new name.
    file_->path = path;
    UpdateTitle();
    return true;
}

bool CaseDocument::WriteCaseTo(const QString& path) {
    // What the file holds is recorded only after the write succeeded, so a failed save leaves the
    // document modified.
    if (!WriteFile(path, WriteCase(model_.calcCase()))) return false;
    fileHolds_.insert(path, model_.calcCase());
    recentFiles_.Add(path);
    UpdateTitle();
    return true;
}

bool CaseDocument::WriteFile(const QString& path, const std::string& bytes) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0 ||
        !file.commit()) {
        host_.ShowMessage(&window_, Utf8(texts::kMsgFileNotSaved) + NativePath(path) + QStringLiteral("（") +
                                        file.errorString() + QStringLiteral("）"));
        return false;
    }
    return true;
}

void CaseDocument::ImportCoordinates() {
    const QString path = host_.AskOpenFileName(&window_, Utf8(texts::kImportCaption), Utf8(texts::kCoordinateFilter),
                                               folders_.folder(FileKind::Coordinates));
    if (path.isEmpty()) return;
    folders_.Remember(FileKind::Coordinates, path);
    ImportCoordinatesFrom(path);
}

void CaseDocument::ImportCoordinatesFrom(const QString& path) {
    const auto bytes = ReadFile(path);
    if (!bytes) return;
    // The file's bytes go through DecodeTextFile before parsing, and the message starts with the
    // file's name.
    AppendCoordinateText(Utf8(texts::kEditImport), QString::fromStdString(DecodeTextFile(bytes->toStdString())),
                         Utf8(kMsgImportHead) + QFileInfo(path).fileName() + Utf8(kMsgImportSeparator));
}

void CaseDocument::PasteCoordinates() {
    // A paste has no file name to put before the message.
    AppendCoordinateText(Utf8(texts::kEditPaste), QGuiApplication::clipboard()->text(), {});
}

void CaseDocument::AppendCoordinateText(const QString& stepText, const QString& text, const QString& messageHead) {
    // Appends to a copy of the bolts. A step is pushed only when at least one coordinate was
    // added, but the outcome's message is shown either way.
    BoltTable next = model_.calcCase().bolts;
    const CoordinateAppend outcome = AppendCoordinates(next, text.toStdString());
    if (outcome.added > 0) SetBolts(stepText, next);
    host_.ShowMessage(&window_, messageHead + QString::fromStdString(outcome.message));
}

void CaseDocument::ExportCoordinates() {
    const BoltTable& bolts = model_.calcCase().bolts;
    if (bolts.empty()) {
        host_.ShowMessage(&window_, Utf8(kMsgNoBolts));
        return;
    }
    const QString& path = file_->path;
    // For "/a/b/plan.json" the base is "/a/b/plan" and the suggestion "/a/b/plan.csv"; an untitled
    // case uses the export folder and its display name.
    const QString base = path.isEmpty() ? InFolder(folders_.folder(FileKind::CoordinateExport), DisplayName())
                                        : QFileInfo(path).path() + '/' + QFileInfo(path).completeBaseName();
    const QString chosen = host_.AskSaveFileName(&window_, Utf8(texts::kExportCaption), Utf8(texts::kCsvFilter),
                                                 base + '.' + QLatin1String(texts::kCsvSuffix));
    if (chosen.isEmpty()) return;
    folders_.Remember(FileKind::CoordinateExport, chosen);
    // A failed export is reported by WriteFile; the case and fileHolds_ are never touched here.
    WriteFile(WithSuffix(chosen, texts::kCsvSuffix), WriteCoordinateCsv(bolts));
}

QString CaseDocument::DisplayName() const {
    return file_->path.isEmpty() ? Utf8(texts::kUntitled) : QFileInfo(file_->path).fileName();
}

void CaseDocument::UpdateTitle() {
    // The separator carries "[*]", the placeholder Qt replaces with the modified mark that
    // setWindowModified turns on.
    window_.setWindowTitle(DisplayName() + Utf8(texts::kTitleSeparator) + caption_);
    window_.setWindowModified(isModified());
}

}  // namespace vemo::ui
