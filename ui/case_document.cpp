#include "case_document.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QStringConverter>
#include <QWidget>

#include "case_edit.h"
#include "document_texts.h"
#include "modal_host.h"
#include "recent_files.h"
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

QString WithSuffix(const QString& path, const char* suffix) {
    return QFileInfo(path).suffix().isEmpty() ? path + '.' + QLatin1String(suffix) : path;
}

}  // namespace

CaseDocument::CaseDocument(CaseView& view, QWidget& window, ModalHost& host, RecentFiles& recentFiles)
    : QObject(&window),
      view_(view),
      window_(window),
      host_(host),
      recentFiles_(recentFiles),
      shown_(view.CurrentCase()),
      caption_(window.windowTitle()) {
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &CaseDocument::UpdateTitle);
    UpdateTitle();
}

// The history is emptied as the stack goes; nobody may hear of it then, this
// document and its window least of all.
CaseDocument::~CaseDocument() { undoStack_.disconnect(); }

void CaseDocument::Record(const QString& text, int typingKey) {
    if (showing_) return;
    CalcCase now = view_.CurrentCase();
    if (now == shown_) return;
    undoStack_.push(new CaseEdit(*this, text, shown_, now, true, typingKey, typingSession_));
    shown_ = std::move(now);
}

void CaseDocument::Show(const CalcCase& calcCase) {
    const QScopedValueRollback guard(showing_, true);
    view_.ShowCase(calcCase);
    shown_ = view_.CurrentCase();
}

void CaseDocument::PushAndShow(const QString& text, const CalcCase& next) {
    if (next == shown_) return;
    undoStack_.push(new CaseEdit(*this, text, shown_, next, false));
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
    PushAndShow(Utf8(texts::kEditNew), CalcCase{});
    undoStack_.setClean();
    SetFilePath({});
}

void CaseDocument::Open() {
    if (!MaybeSave()) return;
    const QString path = host_.AskOpenFileName(&window_, Utf8(texts::kOpenCaption), Utf8(texts::kCaseFilter));
    if (path.isEmpty()) return;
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
    PushAndShow(Utf8(texts::kEditOpen), calcCase);
    undoStack_.setClean();
    SetFilePath(path);
    recentFiles_.Add(path);
}

bool CaseDocument::Save() {
    if (filePath_.isEmpty()) return SaveAs();
    if (!WriteFile(filePath_, WriteCase(view_.CurrentCase()))) return false;
    undoStack_.setClean();
    recentFiles_.Add(filePath_);
    return true;
}

bool CaseDocument::SaveAs() {
    const QString suggested = filePath_.isEmpty() ? DisplayName() + '.' + QLatin1String(texts::kCaseSuffix) : filePath_;
    const QString chosen =
        host_.AskSaveFileName(&window_, Utf8(texts::kSaveAsCaption), Utf8(texts::kCaseFilter), suggested);
    if (chosen.isEmpty()) return false;
    const QString path = WithSuffix(chosen, texts::kCaseSuffix);
    if (!WriteFile(path, WriteCase(view_.CurrentCase()))) return false;
    undoStack_.setClean();
    SetFilePath(path);
    recentFiles_.Add(path);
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
    const QString path = host_.AskOpenFileName(&window_, Utf8(texts::kImportCaption), Utf8(texts::kCoordinateFilter));
    if (!path.isEmpty()) ImportCoordinatesFrom(path);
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
    CalcCase next = shown_;
    const CoordinateAppend outcome = AppendCoordinates(next.bolts, text.toStdString());
    if (outcome.added > 0) PushAndShow(stepText, next);
    host_.ShowMessage(&window_, messageHead + QString::fromStdString(outcome.message));
}

void CaseDocument::ExportCoordinates() {
    const CalcCase current = view_.CurrentCase();
    if (current.bolts.empty()) {
        host_.ShowMessage(&window_, Utf8(kMsgNoBolts));
        return;
    }
    const QString base = filePath_.isEmpty()
                             ? DisplayName()
                             : QFileInfo(filePath_).path() + '/' + QFileInfo(filePath_).completeBaseName();
    const QString chosen = host_.AskSaveFileName(&window_, Utf8(texts::kExportCaption), Utf8(texts::kCsvFilter),
                                                 base + '.' + QLatin1String(texts::kCsvSuffix));
    if (chosen.isEmpty()) return;
    WriteFile(WithSuffix(chosen, texts::kCsvSuffix), WriteCoordinateCsv(current.bolts));
}

void CaseDocument::SetFilePath(const QString& path) {
    filePath_ = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    UpdateTitle();
}

QString CaseDocument::DisplayName() const {
    return filePath_.isEmpty() ? Utf8(texts::kUntitled) : QFileInfo(filePath_).fileName();
}

void CaseDocument::UpdateTitle() {
    window_.setWindowTitle(DisplayName() + Utf8(texts::kTitleSeparator) + caption_);
    window_.setWindowModified(isModified());
}

}  // namespace vemo::ui
