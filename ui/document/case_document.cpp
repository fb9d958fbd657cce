#include "document/case_document.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QStringConverter>
#include <QWidget>

#include "document/case_edit.h"
#include "combinations/combination_table.h"
#include "document/document_texts.h"
#include "kit/modal_host.h"
#include "document/recent_files.h"
#include "vemo/case_file.h"
#include "vemo/coordinate_list.h"
#include "vemo/gbk.h"
#include "vemo/messages.h"

namespace vemo::ui {

namespace {

// Case files and coordinate lists are a few kilobytes; anything this large
// is some other file, and is not read into memory.
constexpr qint64 kMaxInputFileBytes = 8 * 1024 * 1024;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString NativePath(const QString& path) { return QDir::toNativeSeparators(path); }

QString NotOpened(const QString& path, const QString& what) {
    return Utf8(texts::kMsgNotOpened) + NativePath(path) + Utf8(texts::kFileFaultSeparator) + what;
}

// A text file as Excel, WPS, CAD programs and editors write it: with a
// byte-order mark (UTF-8, UTF-16), plain UTF-8, or else GBK, as Chinese
// Windows saves a CSV file.
QString DecodeTextFile(const QByteArray& bytes) {
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);
        return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromStdString(DecodeGbk(bytes.toStdString()));
}

// A file name in folder, or the name alone before any folder was used.
QString InFolder(const QString& folder, const QString& name) { return folder.isEmpty() ? name : folder + '/' + name; }

QString WithSuffix(const QString& path, const char* suffix) {
    return QFileInfo(path).suffix().isEmpty() ? path + '.' + QLatin1String(suffix) : path;
}

}  // namespace

CaseDocument::CaseDocument(QWidget& window, ModalHost& host, RecentFiles& recentFiles, LastFolders& folders,
                           CaseContent initial)
    : QObject(&window),
      window_(window),
      host_(host),
      recentFiles_(recentFiles),
      folders_(folders),
      content_(std::move(initial)),
      file_(std::make_shared<CaseFileSlot>(CaseFileSlot{{}, content_.calcCase})),
      caption_(window.windowTitle()) {
    connect(&undoStack_, &QUndoStack::indexChanged, this, &CaseDocument::UpdateTitle);
    UpdateTitle();
}

// The history is emptied as the stack goes; nobody may hear of it then, this
// document and its window least of all.
CaseDocument::~CaseDocument() { undoStack_.disconnect(); }

bool CaseDocument::isModified() const {
    if (file_->path.isEmpty()) return !(content_.calcCase == file_->untitled);
    const auto held = fileHolds_.constFind(file_->path);
    return held == fileHolds_.cend() || !(*held == content_.calcCase);
}

void CaseDocument::Edit(const QString& text, const std::function<void(CaseContent&)>& change, int typingKey) {
    CaseContent next = content_;
    change(next);
    if (next == content_) return;
    Push(text, {std::move(next), file_}, typingKey);
}

void CaseDocument::SetBolts(const QString& text, const BoltTable& bolts) {
    Edit(text, [&bolts](CaseContent& next) { next.calcCase.bolts = bolts; });
}

void CaseDocument::SetType(CalcType type) {
    Edit(Utf8(texts::kEditType), [type](CaseContent& next) { next.calcCase.type = type; });
}

void CaseDocument::SetKind(BoltKind kind) {
    Edit(Utf8(texts::kEditKind), [kind](CaseContent& next) { next.calcCase.kind = kind; });
}

void CaseDocument::SetLoad(int field, const std::string& text) {
    Q_ASSERT(field >= 0 && field < 3);
    static constexpr const char* kNames[] = {"N", "V", "M"};
    std::string LoadTexts::*const fields[] = {&LoadTexts::n, &LoadTexts::v, &LoadTexts::m};
    Edit(
        Utf8(texts::kEditLoad) + QLatin1String(kNames[field]),
        [&](CaseContent& next) {
            // Rows generated from load cases are not typed over.
            if (next.calcCase.loadCases.empty()) FieldLoads(next.calcCase).*fields[field] = text;
        },
        field);
}

void CaseDocument::SetCapacityCheck(const CapacityCheckSettings& check) {
    Edit(Utf8(texts::kEditCapacityCheck), [&check](CaseContent& next) {
        next.keptCheck = check.inputs;
        next.calcCase.check.reset();
        if (check.enabled) next.calcCase.check = check.inputs;
    });
}

void CaseDocument::Push(const QString& text, const Snapshot& after, int typingKey) {
    Snapshot before = Current();
    Restore(after);
    undoStack_.push(new CaseEdit(*this, text, std::move(before), after, typingKey, typingSession_));
}

void CaseDocument::Restore(const Snapshot& snapshot) {
    const bool changed = !(snapshot.content == content_);
    content_ = snapshot.content;
    file_ = snapshot.file;
    UpdateTitle();
    if (changed) emit contentChanged();
}

bool CaseDocument::MaybeSave() {
    if (!isModified()) return true;
    const QString question = Utf8(texts::kSaveQuestionHead) + DisplayName() + Utf8(texts::kSaveQuestionTail);
    switch (host_.AskSaveChanges(&window_, question)) {
        case SaveChoice::Save:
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
    const CaseContent fresh = freshContent_ ? freshContent_() : CaseContent{CalcCase{}, content_.keptCheck};
    Push(Utf8(texts::kEditNew), {fresh, std::make_shared<CaseFileSlot>(CaseFileSlot{{}, fresh.calcCase})});
}

void CaseDocument::Open() {
    if (!MaybeSave()) return;
    const QString path = host_.AskOpenFileName(&window_, Utf8(texts::kOpenCaption), Utf8(texts::kCaseFilter),
                                               folders_.folder(FileKind::Case));
    if (path.isEmpty()) return;
    folders_.Remember(FileKind::Case, path);
    if (const auto opened = ReadCaseFile(path)) Adopt(path, *opened);
}

bool CaseDocument::OpenFile(const QString& path) {
    const auto opened = ReadCaseFile(path);
    if (!opened || !MaybeSave()) return false;
    Adopt(path, *opened);
    return true;
}

void CaseDocument::OpenOrImport(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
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
    if (file.open(QIODevice::ReadOnly)) bytes = file.read(kMaxInputFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        if (!file.exists()) recentFiles_.Remove(path);
        host_.ShowMessage(
            &window_, NotOpened(path, Utf8(texts::kMsgNotRead) + file.errorString() + Utf8(texts::kMsgNotReadTail)));
        return std::nullopt;
    }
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
        return ParseCase(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
    } catch (const CaseError& fault) {
        host_.ShowMessage(&window_, NotOpened(path, QString::fromStdString(fault.message())));
        return std::nullopt;
    }
}

void CaseDocument::Adopt(const QString& path, const CalcCase& calcCase) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    fileHolds_.insert(absolute, calcCase);
    // A case without a check turns it off and keeps its inputs for next time.
    CaseContent opened{calcCase, calcCase.check.value_or(content_.keptCheck)};
    Push(Utf8(texts::kEditOpen), {std::move(opened), std::make_shared<CaseFileSlot>(CaseFileSlot{absolute, {}})});
    recentFiles_.Add(absolute);
}

bool CaseDocument::Save() {
    if (file_->path.isEmpty()) return SaveAs();
    return WriteCaseTo(file_->path);
}

bool CaseDocument::SaveAs() {
    const QString suggested = file_->path.isEmpty() ? InFolder(folders_.folder(FileKind::Case),
                                                               DisplayName() + '.' + QLatin1String(texts::kCaseSuffix))
                                                    : file_->path;
    const QString chosen =
        host_.AskSaveFileName(&window_, Utf8(texts::kSaveAsCaption), Utf8(texts::kCaseFilter), suggested);
    if (chosen.isEmpty()) return false;
    folders_.Remember(FileKind::Case, chosen);
    const QString path = QFileInfo(WithSuffix(chosen, texts::kCaseSuffix)).absoluteFilePath();
    if (!WriteCaseTo(path)) return false;
    // Every step of this file's history now belongs to the new name.
    file_->path = path;
    UpdateTitle();
    return true;
}

bool CaseDocument::WriteCaseTo(const QString& path) {
    if (!WriteFile(path, WriteCase(content_.calcCase))) return false;
    fileHolds_.insert(path, content_.calcCase);
    recentFiles_.Add(path);
    UpdateTitle();
    return true;
}

bool CaseDocument::WriteFile(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0 ||
        !file.commit()) {
        host_.ShowMessage(&window_, Utf8(kMsgFileNotSaved) + NativePath(path) + QStringLiteral("（") +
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
    AppendCoordinateText(Utf8(texts::kEditImport), DecodeTextFile(*bytes),
                         Utf8(texts::kMsgImportHead) + QFileInfo(path).fileName() + Utf8(texts::kMsgImportSeparator));
}

void CaseDocument::PasteCoordinates() {
    AppendCoordinateText(Utf8(texts::kEditPaste), QGuiApplication::clipboard()->text(), {});
}

void CaseDocument::AppendCoordinateText(const QString& stepText, const QString& text, const QString& messageHead) {
    BoltTable next = content_.calcCase.bolts;
    const CoordinateAppend outcome = AppendCoordinates(next, text.toStdString());
    if (outcome.added > 0) SetBolts(stepText, next);
    host_.ShowMessage(&window_, messageHead + QString::fromStdString(outcome.message));
}

void CaseDocument::ExportCoordinates() {
    const BoltTable& bolts = content_.calcCase.bolts;
    if (bolts.empty()) {
        host_.ShowMessage(&window_, Utf8(kMsgNoBolts));
        return;
    }
    const QString& path = file_->path;
    const QString base = path.isEmpty() ? InFolder(folders_.folder(FileKind::CoordinateExport), DisplayName())
                                        : QFileInfo(path).path() + '/' + QFileInfo(path).completeBaseName();
    const QString chosen = host_.AskSaveFileName(&window_, Utf8(texts::kExportCaption), Utf8(texts::kCsvFilter),
                                                 base + '.' + QLatin1String(texts::kCsvSuffix));
    if (chosen.isEmpty()) return;
    folders_.Remember(FileKind::CoordinateExport, chosen);
    WriteFile(WithSuffix(chosen, texts::kCsvSuffix), WriteCoordinateCsv(bolts));
}

QString CaseDocument::DisplayName() const {
    return file_->path.isEmpty() ? Utf8(texts::kUntitled) : QFileInfo(file_->path).fileName();
}

void CaseDocument::UpdateTitle() {
    window_.setWindowTitle(DisplayName() + Utf8(texts::kTitleSeparator) + caption_);
    window_.setWindowModified(isModified());
}

}  // namespace vemo::ui
