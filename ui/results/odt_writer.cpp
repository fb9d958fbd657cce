/*
 * Turns a Qt rich-text document into the bytes of an ODF text package. ContentWriter walks the
 * document's frames, tables and blocks once. It writes the body into its own XML string and
 * collects one automatic style for each distinct paragraph look, text look and table column count,
 * plus a PNG copy of each picture. Content() then writes content.xml with those styles and splices
 * the saved body into it, so WriteBody must run before Content and pictures. Styles, Meta and
 * Manifest build the other parts from the export info and the collected pictures, and OdtPackage
 * adds every part to a zip package in a fixed order.
 */
#include "results/odt_writer.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextFormat>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QXmlStreamWriter>

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "results/report_export.h"
#include "kit/zip_package.h"

namespace vemo::ui {

namespace {

// Converts Qt's pixel lengths to centimetres at 96 pixels to the inch: 100 px gives 100 × 2.54 /
// 96 ≈ 2.646 cm.
constexpr double kCentimetresPerPixel = 2.54 / 96.0;
constexpr const char* kTextFont = "宋体";              // Chinese text, as Windows names it
constexpr const char* kLatinFont = "Times New Roman";  // digits and letters
constexpr const char* kBodySize = "10pt";

// Prefix and URI pairs that OpenDocument declares on every root element, so any part may use any
// of these prefixes.
const char* const kNamespaces[][2] = {
    {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
    {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    {"xlink", "http://www.w3.org/1999/xlink"},
    {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
    {"meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0"},
    {"dc", "http://purl.org/dc/elements/1.1/"},
};

// Fixed notation with three decimals, so 2.6458333 becomes "2.646" and no exponent form reaches an
// attribute.
QString Number(double value) { return QString::number(value, 'f', 3); }

// Starts a part with the XML declaration, the root element named element, every namespace in
// kNamespaces and ODF version 1.2; the root is left open for the caller to fill and close.
void OpenDocument(QXmlStreamWriter& xml, const char* element) {
    // Switched off so that no indentation or newlines are added between elements.
    xml.setAutoFormatting(false);
    xml.writeStartDocument();
    xml.writeStartElement(QString::fromLatin1(element));
    for (const auto& [prefix, uri] : kNamespaces) {
        xml.writeAttribute(QStringLiteral("xmlns:") + QLatin1String(prefix), QLatin1String(uri));
    }
    xml.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
}

// The fonts every part names: each with the generic family and pitch a
// reader without it falls back on.
void WriteFontFaces(QXmlStreamWriter& xml) {
    xml.writeStartElement(QStringLiteral("office:font-face-decls"));
    // Three faces are declared, each falling back on a roman, variable-pitch face; styles refer to
    // them by style:name.
    const std::tuple<const char*, const char*, const char*> faces[] = {
        {kTextFont, "roman", "variable"}, {"SimSun", "roman", "variable"}, {kLatinFont, "roman", "variable"}};
    for (const auto& [name, generic, pitch] : faces) {
        xml.writeEmptyElement(QStringLiteral("style:font-face"));
        xml.writeAttribute(QStringLiteral("style:name"), QString::fromUtf8(name));
        // The family name is quoted in single quotes because a name such as Times New Roman
        // contains spaces.
        xml.writeAttribute(QStringLiteral("svg:font-family"), QStringLiteral("'") + QString::fromUtf8(name) + "'");
        xml.writeAttribute(QStringLiteral("style:font-family-generic"), QLatin1String(generic));
        xml.writeAttribute(QStringLiteral("style:font-pitch"), QLatin1String(pitch));
    }
    xml.writeEndElement();
}

// Text properties naming both fonts, so that Chinese and Latin text each
// take theirs, at size (empty: inherited).
void WriteFontProperties(QXmlStreamWriter& xml, const QString& size) {
    // Latin and complex-script text get the Latin font, and Asian text gets the Chinese one.
    xml.writeAttribute(QStringLiteral("style:font-name"), QString::fromUtf8(kLatinFont));
    xml.writeAttribute(QStringLiteral("style:font-name-asian"), QString::fromUtf8(kTextFont));
    xml.writeAttribute(QStringLiteral("style:font-name-complex"), QString::fromUtf8(kLatinFont));
    // With an empty size, no size attributes are written, so the size comes from the parent style.
    if (!size.isEmpty()) {
        xml.writeAttribute(QStringLiteral("fo:font-size"), size);
        xml.writeAttribute(QStringLiteral("style:font-size-asian"), size);
    }
}

// What a run of text looks like, as the automatic text styles tell it apart.
struct TextLook {
    bool bold = false;
    std::string colour;  // "#rrggbb", empty: the paragraph's
    // Set only when the format gives a point size explicitly; 0 means no size is written and the
    // size is inherited.
    double points = 0;
    int shift = 0;  // 1 superscript, -1 subscript
    // The defaulted comparison makes TextLook an ordered key of textStyles_, so runs that agree in
    // every field share one style.
    auto operator<=>(const TextLook&) const = default;
};

// The paragraph properties that decide which automatic paragraph style a block gets; blocks with
// equal looks share one P-style.
struct ParagraphLook {
    // Used as an index into kAlign in Content, so it must stay between 0 and 2.
    int alignment = 0;  // 0 start, 1 centre, 2 end
    bool rule = false;  // a horizontal rule below
    // Chooses the parent style in Content: Table_20_Contents inside a cell, Standard elsewhere.
    bool inTable = false;
    auto operator<=>(const ParagraphLook&) const = default;
};

// Writes the body once and remembers the styles and pictures it named. Call WriteBody first, then
// Content and pictures; styles named after Content has run are not in its output.
class ContentWriter {
public:
    // body_ writes into bodyText_, which is declared before it, so the string exists when the
    // writer is built; document_ is kept by reference and must outlive this object.
    explicit ContentWriter(const QTextDocument& document) : document_(document), body_(&bodyText_) {}

    // An empty title writes no title paragraph; OdtPackage passes an empty one when the document
    // opens with its own centred title.
    void WriteBody(const QString& title) {
        if (!title.isEmpty()) {
            body_.writeStartElement(QStringLiteral("text:p"));
            body_.writeAttribute(QStringLiteral("text:style-name"), QStringLiteral("Title"));
            body_.writeCharacters(title);
            body_.writeEndElement();
        }
        // The root frame is not inside a table, so its blocks start with inTable false.
        WriteFrame(document_.rootFrame(), false);
    }

    // content.xml, its automatic styles first.
    QByteArray Content() const {
        QByteArray bytes;
        QXmlStreamWriter xml(&bytes);
        OpenDocument(xml, "office:document-content");
        WriteFontFaces(xml);
        xml.writeStartElement(QStringLiteral("office:automatic-styles"));
        // Styles come out in the key order of the maps, not in the order their names were handed
        // out; the body refers to them only by name.
        for (const auto& [look, name] : paragraphStyles_) {
            xml.writeStartElement(QStringLiteral("style:style"));
            xml.writeAttribute(QStringLiteral("style:name"), name);
            xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("paragraph"));
            xml.writeAttribute(QStringLiteral("style:parent-style-name"),
                               look.inTable ? QStringLiteral("Table_20_Contents") : QStringLiteral("Standard"));
            xml.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
            // Indexed by ParagraphLook::alignment: 0 start, 1 center, 2 end.
            static const char* const kAlign[] = {"start", "center", "end"};
            xml.writeAttribute(QStringLiteral("fo:text-align"), QLatin1String(kAlign[look.alignment]));
            if (look.rule) {
                xml.writeAttribute(QStringLiteral("fo:border-bottom"), QStringLiteral("0.5pt solid #808080"));
                xml.writeAttribute(QStringLiteral("fo:padding-bottom"), QStringLiteral("0.05cm"));
            }
            xml.writeEndElement();
        }
        for (const auto& [look, name] : textStyles_) {
            xml.writeStartElement(QStringLiteral("style:style"));
            xml.writeAttribute(QStringLiteral("style:name"), name);
            xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("text"));
            xml.writeEmptyElement(QStringLiteral("style:text-properties"));
            if (look.bold) {
                xml.writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
                xml.writeAttribute(QStringLiteral("style:font-weight-asian"), QStringLiteral("bold"));
            }
            if (!look.colour.empty())
                xml.writeAttribute(QStringLiteral("fo:color"), QString::fromStdString(look.colour));
            // Only an explicit size is written: 12 points becomes "12.000pt" in both the Western
            // and the Asian size attributes.
            if (look.points > 0) {
                const QString size = Number(look.points) + QStringLiteral("pt");
                xml.writeAttribute(QStringLiteral("fo:font-size"), size);
                xml.writeAttribute(QStringLiteral("style:font-size-asian"), size);
            }
            if (look.shift != 0) {
                // Raises or lowers the text and sets it at 58% of its size.
                xml.writeAttribute(QStringLiteral("style:text-position"),
                                   look.shift > 0 ? QStringLiteral("super 58%") : QStringLiteral("sub 58%"));
            }
            xml.writeEndElement();
        }
        // One style per distinct column count; each style only aligns its table left.
        for (const auto& [columns, name] : tableStyles_) {
            xml.writeStartElement(QStringLiteral("style:style"));
            xml.writeAttribute(QStringLiteral("style:name"), name);
            xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table"));
            xml.writeEmptyElement(QStringLiteral("style:table-properties"));
            xml.writeAttribute(QStringLiteral("table:align"), QStringLiteral("left"));
            xml.writeEndElement();
        }
        // Every cell ruled all round, as the report's tables are.
        xml.writeStartElement(QStringLiteral("style:style"));
        xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Cell"));
        xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("table-cell"));
        xml.writeEmptyElement(QStringLiteral("style:table-cell-properties"));
        xml.writeAttribute(QStringLiteral("fo:border"), QStringLiteral("0.5pt solid #000000"));
        xml.writeAttribute(QStringLiteral("fo:padding"), QStringLiteral("0.05cm"));
        xml.writeEndElement();
        xml.writeEndElement();  // automatic-styles

        // office:text is opened and closed at once, so the writer emits "<office:text/>", the
        // marker the body replaces below.
        xml.writeStartElement(QStringLiteral("office:body"));
        xml.writeStartElement(QStringLiteral("office:text"));
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndDocument();
        // The body, written apart while its styles were collected, goes into
        // the empty office:text element.
        const QByteArray emptyText = "<office:text/>";
        // The body's XML was written by a writer that never started a document, so it has no
        // declaration or root and can go in as plain child elements.
        const qsizetype at = bytes.lastIndexOf(emptyText);
        // Checked only in debug builds.
        Q_ASSERT(at >= 0);
        bytes.replace(at, emptyText.size(), "<office:text>" + bodyText_.toUtf8() + "</office:text>");
        return bytes;
    }

    // The pictures the body names, by their names in the package.
    const std::map<QString, QByteArray>& pictures() const { return pictures_; }

private:
    // Walks a frame's children in document order: tables go to WriteTable, other nested frames
    // recurse with the same inTable, and text blocks become paragraphs.
    void WriteFrame(QTextFrame* frame, bool inTable) {
        for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                // qobject_cast tells a table apart from other frames; a table writes its cells as
                // in-table itself, so inTable is not passed on.
                if (auto* table = qobject_cast<QTextTable*>(child)) {
                    WriteTable(*table);
                } else {
                    WriteFrame(child, inTable);
                }
            } else if (it.currentBlock().isValid()) {
                WriteBlock(it.currentBlock(), inTable);
            }
        }
    }

    // Writes one repeated column element for the table's width, an optional header row, and each
    // cell's blocks as paragraphs.
    void WriteTable(QTextTable& table) {
        const int columns = table.columns();
        // Tables with the same column count share a style. A new entry is numbered from the map's
        // size after insertion: the first 3-column table makes "Table1", and a later 5-column one
        // makes "Table2".
        QString& style = tableStyles_[columns];
        if (style.isEmpty()) style = QStringLiteral("Table%1").arg(tableStyles_.size());
        body_.writeStartElement(QStringLiteral("table:table"));
        // A running number across the whole body, incremented before use, so the first table is
        // numbered 1.
        body_.writeAttribute(QStringLiteral("table:name"), QStringLiteral("表%1").arg(++tables_));
        body_.writeAttribute(QStringLiteral("table:style-name"), style);
        body_.writeEmptyElement(QStringLiteral("table:table-column"));
        body_.writeAttribute(QStringLiteral("table:number-columns-repeated"), QString::number(columns));
        // The first row is a header only when the table has more than one row and IsHeadingRow
        // holds for row 0.
        const int headerRows = table.rows() > 1 && IsHeadingRow(table, 0) ? 1 : 0;
        for (int row = 0; row < table.rows(); ++row) {
            // The header row is wrapped in table:table-header-rows, which is closed right after
            // that row at the end of the loop body.
            if (row == 0 && headerRows) body_.writeStartElement(QStringLiteral("table:table-header-rows"));
            body_.writeStartElement(QStringLiteral("table:table-row"));
            for (int column = 0; column < columns; ++column) {
                const QTextTableCell cell = table.cellAt(row, column);
                // cellAt returns the spanning cell for every position it covers. Only its top-left
                // position writes the cell, and every other covered position writes a
                // covered-table-cell, so each row keeps one entry per column. For example, a cell
                // at (0,0) spanning 2 columns gives a cell and then a covered cell in row 0.
                if (cell.row() != row || cell.column() != column) {
                    body_.writeEmptyElement(QStringLiteral("table:covered-table-cell"));
                    continue;
                }
                body_.writeStartElement(QStringLiteral("table:table-cell"));
                body_.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("Cell"));
                body_.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
                if (cell.columnSpan() > 1) {
                    body_.writeAttribute(QStringLiteral("table:number-columns-spanned"),
                                         QString::number(cell.columnSpan()));
                }
                if (cell.rowSpan() > 1) {
                    body_.writeAttribute(QStringLiteral("table:number-rows-spanned"), QString::number(cell.rowSpan()));
                }
                // Blocks directly in the cell become in-table paragraphs; child frames inside the
                // cell are not walked.
                for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                    if (it.currentBlock().isValid()) WriteBlock(it.currentBlock(), true);
                }
                body_.writeEndElement();
            }
            body_.writeEndElement();
            if (row == 0 && headerRows) body_.writeEndElement();
        }
        body_.writeEndElement();
    }

    // One text:p per block, styled by its alignment, its trailing rule and whether it is in a
    // table; each fragment becomes a span, or a picture frame if it is an image.
    void WriteBlock(const QTextBlock& block, bool inTable) {
        const QTextBlockFormat format = block.blockFormat();
        ParagraphLook look;
        const Qt::Alignment align = format.alignment();
        // Centre wins over right. Any other alignment, including justify and left, maps to start.
        look.alignment = align.testFlag(Qt::AlignHCenter) ? 1 : align.testFlag(Qt::AlignRight) ? 2 : 0;
        // Only the presence of the rule property counts; its width is not used.
        look.rule = format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        look.inTable = inTable;
        QString& name = paragraphStyles_[look];
        // Named from the map's size after insertion: the first new look becomes P1, the next P2,
        // and a look seen before keeps its name.
        if (name.isEmpty()) name = QStringLiteral("P%1").arg(paragraphStyles_.size());
        body_.writeStartElement(QStringLiteral("text:p"));
        body_.writeAttribute(QStringLiteral("text:style-name"), name);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat charFormat = fragment.charFormat();
            // Image fragments become draw:frame elements directly inside the paragraph, with no
            // span around them.
            if (charFormat.isImageFormat()) {
                WriteImage(charFormat.toImageFormat());
                continue;
            }
            body_.writeStartElement(QStringLiteral("text:span"));
            body_.writeAttribute(QStringLiteral("text:style-name"), TextStyle(charFormat));
            WriteText(fragment.text());
            body_.writeEndElement();
        }
        body_.writeEndElement();
    }

    // Reduces a character format to a TextLook and returns its T-name, numbered the same way as
    // the paragraph styles.
    QString TextStyle(const QTextCharFormat& format) {
        TextLook look;
        // Weights at or above QFont::Bold count as bold, so lighter weights such as DemiBold are
        // written as plain text.
        look.bold = format.fontWeight() >= QFont::Bold;
        // Colour is taken only when the format sets a foreground; name() gives "#rrggbb" and drops
        // alpha.
        if (format.hasProperty(QTextFormat::ForegroundBrush)) {
            look.colour = format.foreground().color().name().toStdString();
        }
        if (format.hasProperty(QTextFormat::FontPointSize)) look.points = format.fontPointSize();
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) look.shift = 1;
        if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) look.shift = -1;
        QString& name = textStyles_[look];
        if (name.isEmpty()) name = QStringLiteral("T%1").arg(textStyles_.size());
        return name;
    }

    // Line breaks, and runs of blanks that ODF would fold into one, written
    // as its elements.
    void WriteText(const QString& text) {
        QString run;
        const auto flush = [&] {
            if (!run.isEmpty()) body_.writeCharacters(run);
            run.clear();
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            // Both separators become text:line-break; the pending run is flushed first so that
            // text and elements keep their order.
            if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
                flush();
                body_.writeEmptyElement(QStringLiteral("text:line-break"));
            } else if (c == QLatin1Char(' ') && (i == 0 || text[i - 1] == QLatin1Char(' '))) {
                flush();
                body_.writeEmptyElement(QStringLiteral("text:s"));
            } else if (c == QChar::ObjectReplacementCharacter) {
                continue;
            } else {
                run += c;
            }
        }
        flush();
    }

    // Looks the picture up among the document's resources by the format's name, accepting either a
    // QImage or a QPixmap, and stores it as PNG under Pictures/pictureN.png.
    void WriteImage(const QTextImageFormat& format) {
        const QVariant resource = document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
        QImage image = resource.value<QImage>();
        if (image.isNull()) image = resource.value<QPixmap>().toImage();
        if (image.isNull()) return;  // a picture the report file does not carry shows as nothing
        // An explicit format width wins; otherwise the image's size in device-independent pixels
        // is used. For example, 400 px at ratio 2 gives 200, which becomes 200 × 2.54 / 96 ≈ 5.292
        // cm.
        const double width = format.width() > 0 ? format.width() : image.width() / image.devicePixelRatio();
        const double height = format.height() > 0 ? format.height() : image.height() / image.devicePixelRatio();
        // Numbered from the count of stored pictures, so the first is picture1.png; every call
        // adds a new entry, even for a picture already stored.
        const QString name = QStringLiteral("Pictures/picture%1.png").arg(pictures_.size() + 1);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Encoded into memory; these bytes become the package entry.
        image.save(&buffer, "PNG");
        pictures_[name] = png;
        body_.writeStartElement(QStringLiteral("draw:frame"));
        // The picture is already stored at this point, so the frame's number matches its file's
        // number.
        body_.writeAttribute(QStringLiteral("draw:name"), QStringLiteral("简图%1").arg(pictures_.size()));
        // Anchored as a character, the picture flows with the paragraph's text.
        body_.writeAttribute(QStringLiteral("text:anchor-type"), QStringLiteral("as-char"));
        body_.writeAttribute(QStringLiteral("svg:width"), Number(width * kCentimetresPerPixel) + "cm");
        body_.writeAttribute(QStringLiteral("svg:height"), Number(height * kCentimetresPerPixel) + "cm");
        body_.writeEmptyElement(QStringLiteral("draw:image"));
        // The package path, which the manifest and the zip entries also use.
        body_.writeAttribute(QStringLiteral("xlink:href"), name);
        body_.writeAttribute(QStringLiteral("xlink:type"), QStringLiteral("simple"));
        body_.writeAttribute(QStringLiteral("xlink:show"), QStringLiteral("embed"));
        body_.writeAttribute(QStringLiteral("xlink:actuate"), QStringLiteral("onLoad"));
        body_.writeEndElement();
    }

    const QTextDocument& document_;
    // The body's XML as written by body_, complete only once WriteBody has returned.
    QString bodyText_;
    QXmlStreamWriter body_;
    // Each distinct look mapped to its generated name; filled while the body is written and read
    // by Content.
    std::map<ParagraphLook, QString> paragraphStyles_;
    std::map<TextLook, QString> textStyles_;
    // Keyed by column count.
    std::map<int, QString> tableStyles_;
    // Package path to PNG bytes. The map orders by path, so picture10 comes before picture2 in the
    // package and the manifest.
    std::map<QString, QByteArray> pictures_;
    int tables_ = 0;
};

// Writes one common paragraph style with an alignment, both fonts, an optional size and optional
// bold; a null parent writes no parent attribute, as for Standard.
void WriteParagraphStyle(QXmlStreamWriter& xml, const char* name, const char* parent, const char* align,
                         const QString& size, bool bold) {
    xml.writeStartElement(QStringLiteral("style:style"));
    xml.writeAttribute(QStringLiteral("style:name"), QLatin1String(name));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("paragraph"));
    if (parent) xml.writeAttribute(QStringLiteral("style:parent-style-name"), QLatin1String(parent));
    xml.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
    xml.writeAttribute(QStringLiteral("fo:text-align"), QLatin1String(align));
    xml.writeEmptyElement(QStringLiteral("style:text-properties"));
    WriteFontProperties(xml, size);
    if (bold) {
        xml.writeAttribute(QStringLiteral("fo:font-weight"), QStringLiteral("bold"));
        xml.writeAttribute(QStringLiteral("style:font-weight-asian"), QStringLiteral("bold"));
    }
    xml.writeEndElement();
}

// styles.xml: the fonts, the paragraph styles the body uses, and the A4 page
// with its header (title, project block) and footer (第 k 页 / 共 n 页).
QByteArray Styles(const ReportExportInfo& info) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    OpenDocument(xml, "office:document-styles");
    WriteFontFaces(xml);

    xml.writeStartElement(QStringLiteral("office:styles"));
    // The default paragraph style sets spacing, the body size and Chinese language for Western and
    // Asian text, and every paragraph style inherits it.
    xml.writeStartElement(QStringLiteral("style:default-style"));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(QStringLiteral("style:paragraph-properties"));
    xml.writeAttribute(QStringLiteral("fo:margin-top"), QStringLiteral("0cm"));
    xml.writeAttribute(QStringLiteral("fo:margin-bottom"), QStringLiteral("0.1cm"));
    xml.writeEmptyElement(QStringLiteral("style:text-properties"));
    WriteFontProperties(xml, QLatin1String(kBodySize));
    xml.writeAttribute(QStringLiteral("fo:language"), QStringLiteral("zh"));
    xml.writeAttribute(QStringLiteral("fo:country"), QStringLiteral("CN"));
    xml.writeAttribute(QStringLiteral("style:language-asian"), QStringLiteral("zh"));
    xml.writeAttribute(QStringLiteral("style:country-asian"), QStringLiteral("CN"));
    xml.writeEndElement();
    // The names written here are the ones the body's automatic styles, the title paragraph and the
    // master page's header and footer refer to.
    WriteParagraphStyle(xml, "Standard", nullptr, "start", QLatin1String(kBodySize), false);
    WriteParagraphStyle(xml, "Title", "Standard", "center", QStringLiteral("16pt"), true);
    WriteParagraphStyle(xml, "Header", "Standard", "start", QStringLiteral("8pt"), false);
    WriteParagraphStyle(xml, "Footer", "Standard", "center", QStringLiteral("8pt"), false);
    WriteParagraphStyle(xml, "Table_20_Contents", "Standard", "start", QLatin1String(kBodySize), false);
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("office:automatic-styles"));
    xml.writeStartElement(QStringLiteral("style:page-layout"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("A4"));
    xml.writeEmptyElement(QStringLiteral("style:page-layout-properties"));
    // A4 portrait size and margins, written as name and value pairs.
    for (const auto& [name, value] : {std::pair{"fo:page-width", "21.001cm"}, std::pair{"fo:page-height", "29.7cm"},
                                      std::pair{"style:print-orientation", "portrait"},
                                      std::pair{"fo:margin-top", "1.2cm"}, std::pair{"fo:margin-bottom", "1.2cm"},
                                      std::pair{"fo:margin-left", "1.5cm"}, std::pair{"fo:margin-right", "1.5cm"}}) {
        xml.writeAttribute(QLatin1String(name), QLatin1String(value));
    }
    xml.writeStartElement(QStringLiteral("style:header-style"));
    xml.writeEmptyElement(QStringLiteral("style:header-footer-properties"));
    xml.writeAttribute(QStringLiteral("fo:min-height"), QStringLiteral("0.6cm"));
    xml.writeAttribute(QStringLiteral("fo:margin-bottom"), QStringLiteral("0.3cm"));
    xml.writeAttribute(QStringLiteral("fo:border-bottom"), QStringLiteral("0.5pt solid #000000"));
    xml.writeAttribute(QStringLiteral("fo:padding-bottom"), QStringLiteral("0.05cm"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("style:footer-style"));
    xml.writeEmptyElement(QStringLiteral("style:header-footer-properties"));
    xml.writeAttribute(QStringLiteral("fo:min-height"), QStringLiteral("0.5cm"));
    xml.writeAttribute(QStringLiteral("fo:margin-top"), QStringLiteral("0.3cm"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("office:master-styles"));
    // The master page named Standard lays out every page with the A4 layout and carries the header
    // and footer.
    xml.writeStartElement(QStringLiteral("style:master-page"));
    xml.writeAttribute(QStringLiteral("style:name"), QStringLiteral("Standard"));
    xml.writeAttribute(QStringLiteral("style:page-layout-name"), QStringLiteral("A4"));
    xml.writeStartElement(QStringLiteral("style:header"));
    // The title, then the project block, each only when not empty; if both are empty, the header
    // has no paragraph.
    for (const QString& line : {info.title, info.pageHeader}) {
        if (line.isEmpty()) continue;
        xml.writeStartElement(QStringLiteral("text:p"));
        xml.writeAttribute(QStringLiteral("text:style-name"), QStringLiteral("Header"));
        xml.writeCharacters(line);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("style:footer"));
    xml.writeStartElement(QStringLiteral("text:p"));
    xml.writeAttribute(QStringLiteral("text:style-name"), QStringLiteral("Footer"));
    xml.writeCharacters(QStringLiteral("第 "));
    // Page-number and page-count fields, which a reader fills in per page.
    xml.writeStartElement(QStringLiteral("text:page-number"));
    xml.writeAttribute(QStringLiteral("text:select-page"), QStringLiteral("current"));
    xml.writeCharacters(QStringLiteral("1"));
    xml.writeEndElement();
    xml.writeCharacters(QStringLiteral(" 页 / 共 "));
    xml.writeTextElement(QStringLiteral("text:page-count"), QStringLiteral("1"));
    xml.writeCharacters(QStringLiteral(" 页"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// meta.xml: the generator and title always, and the subject and author only when not empty; the
// author fills both the initial creator and the creator.
QByteArray Meta(const ReportExportInfo& info) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    OpenDocument(xml, "office:document-meta");
    xml.writeStartElement(QStringLiteral("office:meta"));
    xml.writeTextElement(QStringLiteral("meta:generator"), QStringLiteral("Vemo"));
    xml.writeTextElement(QStringLiteral("dc:title"), info.title);
    if (!info.subject.isEmpty()) xml.writeTextElement(QStringLiteral("dc:subject"), info.subject);
    if (!info.author.isEmpty()) {
        xml.writeTextElement(QStringLiteral("meta:initial-creator"), info.author);
        xml.writeTextElement(QStringLiteral("dc:creator"), info.author);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Lists the root with its media type, the three XML parts, and every picture as image/png; the
// mimetype entry and the manifest itself are not listed.
QByteArray Manifest(const std::map<QString, QByteArray>& pictures) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("manifest:manifest"));
    xml.writeAttribute(QStringLiteral("xmlns:manifest"),
                       QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"));
    xml.writeAttribute(QStringLiteral("manifest:version"), QStringLiteral("1.2"));
    const auto entry = [&](const QString& path, const QString& type) {
        xml.writeEmptyElement(QStringLiteral("manifest:file-entry"));
        xml.writeAttribute(QStringLiteral("manifest:full-path"), path);
        // Only the root entry carries manifest:version.
        if (path == QStringLiteral("/")) xml.writeAttribute(QStringLiteral("manifest:version"), QStringLiteral("1.2"));
        xml.writeAttribute(QStringLiteral("manifest:media-type"), type);
    };
    entry(QStringLiteral("/"), QStringLiteral("application/vnd.oasis.opendocument.text"));
    for (const char* part : {"content.xml", "styles.xml", "meta.xml"}) {
        entry(QLatin1String(part), QStringLiteral("text/xml"));
    }
    for (const auto& picture : pictures) entry(picture.first, QStringLiteral("image/png"));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Whether the report opens with a title of its own, centred (the 计算书's).
bool HasOwnTitle(const QTextDocument& document) {
    // Only the horizontal centring of the first block decides.
    const QTextBlock first = document.begin();
    return first.isValid() && first.blockFormat().alignment().testFlag(Qt::AlignHCenter);
}

}  // namespace

// The body is built before any part, since content.xml and the manifest depend on the styles and
// pictures it collects.
QByteArray OdtPackage(const QTextDocument& document, const ReportExportInfo& info) {
    ContentWriter content(document);
    // When the first block is centred, the title from info is left out of the body; it still
    // appears in the page header and the metadata.
    content.WriteBody(HasOwnTitle(document) ? QString() : info.title);
    const QByteArray contentXml = content.Content();
    ZipPackage package;
    // The media type first and stored, so that a reader knows the package by its opening bytes.
    package.Add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text");
    package.Add(QStringLiteral("content.xml"), contentXml);
    package.Add(QStringLiteral("styles.xml"), Styles(info));
    package.Add(QStringLiteral("meta.xml"), Meta(info));
    // Pictures go in after the XML parts, in path order; the manifest is written from the same
    // map, so its entries match the stored files.
    for (const auto& [name, png] : content.pictures()) package.Add(name, png);
    package.Add(QStringLiteral("META-INF/manifest.xml"), Manifest(content.pictures()));
    return package.Bytes();
}

}  // namespace vemo::ui
