#include "results/pdf_info.h"

#include <QByteArrayList>

#include <optional>

namespace vemo::ui {

namespace {

// A text string as PDF writes any text: UTF-16BE with its byte order mark, in hex.
QByteArray HexText(const QString& text) {
    QByteArray utf16("\xfe\xff", 2);
    for (const QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xff));
    }
    return '<' + utf16.toHex() + '>';
}

// The number after "startxref" at the file's end.
std::optional<qsizetype> StartXref(const QByteArray& pdf, qsizetype& numberAt, qsizetype& numberEnd) {
    const qsizetype keyword = pdf.lastIndexOf("startxref");
    if (keyword < 0) return std::nullopt;
    numberAt = keyword + 9;
    while (numberAt < pdf.size() && (pdf[numberAt] == '\n' || pdf[numberAt] == '\r')) ++numberAt;
    numberEnd = numberAt;
    while (numberEnd < pdf.size() && pdf[numberEnd] >= '0' && pdf[numberEnd] <= '9') ++numberEnd;
    bool ok = false;
    const qsizetype value = pdf.mid(numberAt, numberEnd - numberAt).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

}  // namespace

QByteArray WithAuthorAndSubject(const QByteArray& pdf, const QString& author, const QString& subject) {
    QByteArray added;
    if (!author.isEmpty()) added += "\n/Author " + HexText(author);
    if (!subject.isEmpty()) added += "\n/Subject " + HexText(subject);
    if (added.isEmpty()) return pdf;
    // The information dictionary is the one that names the producer.
    const qsizetype insertAt = pdf.indexOf("\n/Producer ");
    qsizetype numberAt = 0, numberEnd = 0;
    const std::optional<qsizetype> xref = StartXref(pdf, numberAt, numberEnd);
    if (insertAt < 0 || !xref || *xref <= insertAt || pdf.mid(*xref, 5) != "xref\n") return pdf;

    // "xref", then "0 n", then n entries of 20 bytes: a 10-digit offset,
    // a 5-digit generation, "n" or "f", and two bytes of line end.
    qsizetype at = *xref + 5;
    const qsizetype lineEnd = pdf.indexOf('\n', at);
    const QList<QByteArray> section = pdf.mid(at, lineEnd - at).trimmed().split(' ');
    bool ok = section.size() == 2;
    const qsizetype count = ok ? section[1].toLongLong(&ok) : 0;
    if (!ok || lineEnd + 1 + count * 20 > pdf.size()) return pdf;
    at = lineEnd + 1;
    QByteArray out = pdf;
    const qsizetype shift = added.size();
    for (qsizetype i = 0; i < count; ++i, at += 20) {
        if (pdf[at + 17] != 'n') continue;
        const qsizetype offset = pdf.mid(at, 10).toLongLong(&ok);
        if (!ok) return pdf;
        if (offset > insertAt) out.replace(at, 10, QByteArray::number(offset + shift).rightJustified(10, '0'));
    }
    out.replace(numberAt, numberEnd - numberAt, QByteArray::number(*xref + shift));
    out.insert(insertAt, added);
    return out;
}

}  // namespace vemo::ui
