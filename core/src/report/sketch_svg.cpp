// The layout sketch as SVG, and back: the reader takes exactly what the
// writer writes, element by element, so that a report file changed by hand
// yields no picture rather than a wrong one.

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "text/base64.h"
#include "vemo/layout_sketch.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

// The reader only accepts input that starts with exactly these bytes, so the root must begin as
// the writer writes it.
constexpr std::string_view kSvgOpening = "<svg xmlns=\"http://www.w3.org/2000/svg\"";
// SketchImageTag writes this prefix, and FindSketch searches for it to locate the embedded sketch.
constexpr std::string_view kImageOpening = "<img src=\"data:image/svg+xml;base64,";
constexpr std::size_t kSourceOffset = 10;    // where the src's value begins in kImageOpening
// Bounds the reading loop; input with this many elements and no closing tag is refused.
constexpr std::size_t kMaxElements = 20000;  // far more than a hundred bolts draw

// Keeps only the low 24 bits and writes "#" plus six lowercase hex digits, which is the only form
// ElementReader::Colour accepts; for example, 0xff0080 becomes "#ff0080". Eight bytes hold those
// seven characters and the terminator.
std::string Colour(std::uint32_t rgb) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%06x", static_cast<unsigned>(rgb & 0xffffffu));
    return text.data();
}

// Start, and any value that matches no case, comes out as "start".
const char* AnchorName(SketchAnchor anchor) {
    switch (anchor) {
        case SketchAnchor::Middle:
            return "middle";
        case SketchAnchor::End:
            return "end";
        case SketchAnchor::Start:
            break;
    }
    return "start";
}

// Writes a leading space before name="value"; ReadElement requires exactly one space before each
// attribute.
void Attribute(std::string& out, const char* name, const std::string& value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

void Number(std::string& out, const char* name, double value) { Attribute(out, name, FormatFixed3(value)); }

// An element's name, its attributes and, for text, what it holds.
struct Element {
    std::string name;
    // The transparent comparator lets ElementReader look up attributes by string_view without
    // building a string.
    std::map<std::string, std::string, std::less<>> attributes;
    std::string content;
    bool closing = false;  // "</svg>"
};

// Reads the element at pos, in the writer's form: name, attributes in double
// quotes, "/>" or ">content</name>"; nullopt for anything else.
std::optional<Element> ReadElement(std::string_view svg, std::size_t& pos) {
    // Accepts the closing root tag, or a lowercase name followed by space-separated attributes in
    // double quotes, ending with "/>" or ">". Any other shape yields nullopt.
    if (pos >= svg.size() || svg[pos] != '<') return std::nullopt;
    Element e;
    if (svg.substr(pos, 6) == "</svg>") {
        pos += 6;
        e.closing = true;
        return e;
    }
    std::size_t i = pos + 1;
    while (i < svg.size() && svg[i] >= 'a' && svg[i] <= 'z') e.name += svg[i++];
    for (;;) {
        if (i >= svg.size()) return std::nullopt;
        if (svg[i] == '>' || svg.substr(i, 2) == "/>") break;
        if (svg[i++] != ' ') return std::nullopt;
        const std::size_t equals = svg.find("=\"", i);
        if (equals == std::string_view::npos) return std::nullopt;
        const std::size_t close = svg.find('"', equals + 2);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view name = svg.substr(i, equals - i);
        const std::string_view value = svg.substr(equals + 2, close - equals - 2);
        // Attribute names may not contain a space, angle bracket or quote, and values may not
        // contain angle brackets.
        if (name.find_first_of(" <>\"") != std::string_view::npos ||
            value.find_first_of("<>") != std::string_view::npos)
            return std::nullopt;
        // A repeated attribute name rejects the whole element.
        if (!e.attributes.emplace(std::string(name), std::string(value)).second) return std::nullopt;
        i = close + 1;
    }
    if (svg[i] == '/') {
        pos = i + 2;
        return e;
    }
    ++i;
    // The svg root has no end tag of its own here; the caller goes on to read its children from
    // pos.
    if (e.name == "svg") {
        pos = i;
        return e;
    }
    // Any other open element holds text up to its end tag; for example, <text x="1">A</text>
    // yields content "A", and pos lands just after the end tag. Content with markup or entities is
    // refused.
    const std::string end = "</" + e.name + ">";
    const std::size_t close = svg.find(end, i);
    if (close == std::string_view::npos) return std::nullopt;
    e.content = std::string(svg.substr(i, close - i));
    if (e.content.find_first_of("<>&") != std::string::npos) return std::nullopt;
    pos = close + end.size();
    return e;
}

class ElementReader {
public:
    explicit ElementReader(const Element& e) : e_(e) {}
    // A missing attribute yields 0 and marks the reader as failed through Text. An unparsable or
    // non-finite value also fails, and 0 is returned.
    double Number(std::string_view name) {
        const std::string* text = Text(name);
        if (!text) return 0;
        const std::optional<double> value = ParseWholeNumber(*text);
        if (!value || !std::isfinite(*value)) ok_ = false;
        return value.value_or(0);
    }
    // Requires "#" followed by six lowercase hex digits; for example, "#00ff80" gives 0x00ff80. An
    // uppercase digit fails the element.
    std::uint32_t Colour(std::string_view name) {
        const std::string* text = Text(name);
        if (!text) return 0;
        if (text->size() != 7 || (*text)[0] != '#') {
            ok_ = false;
            return 0;
        }
        std::uint32_t rgb = 0;
        for (std::size_t i = 1; i < 7; ++i) {
            const char c = (*text)[i];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) ok_ = false;
            rgb = rgb * 16 + static_cast<std::uint32_t>(digit < 0 ? 0 : digit);
        }
        return rgb;
    }
    // Each successful lookup is counted, so Done can tell whether attributes were left unread.
    const std::string* Text(std::string_view name) {
        const auto it = e_.attributes.find(name);
        if (it == e_.attributes.end()) {
            ok_ = false;
            return nullptr;
        }
        ++used_;
        return &it->second;
    }
    // Every attribute was read and each was well formed.
    bool Done() const { return ok_ && used_ == e_.attributes.size(); }

private:
    const Element& e_;
    bool ok_ = true;
    std::size_t used_ = 0;
};

// The writer and the reader both build this same string, so a vertical text reads back only if its
// transform names its own x and y.
std::string Rotation(const SketchText& t) { return "rotate(-90 " + FormatFixed3(t.x) + " " + FormatFixed3(t.y) + ")"; }

}  // namespace

// Writes the root, then every line, every circle and every text in that order; text content is
// copied unescaped.
std::string SketchSvg(const LayoutSketch& sketch) {
    std::string out(kSvgOpening);
    Number(out, "width", sketch.width);
    Number(out, "height", sketch.height);
    Attribute(out, "viewBox", "0 0 " + FormatFixed3(sketch.width) + " " + FormatFixed3(sketch.height));
    Attribute(out, "font-family", "Arial,Helvetica,sans-serif");
    Number(out, "font-size", sketch.fontSize);
    out += '>';
    for (const SketchLine& l : sketch.lines) {
        out += "<line";
        Number(out, "x1", l.x1);
        Number(out, "y1", l.y1);
        Number(out, "x2", l.x2);
        Number(out, "y2", l.y2);
        Attribute(out, "stroke", Colour(l.colour));
        Number(out, "stroke-width", l.width);
        out += "/>";
    }
    for (const SketchCircle& c : sketch.circles) {
        out += "<circle";
        Number(out, "cx", c.cx);
        Number(out, "cy", c.cy);
        Number(out, "r", c.r);
        Attribute(out, "fill", "none");
        Attribute(out, "stroke", Colour(c.colour));
        Number(out, "stroke-width", c.width);
        out += "/>";
    }
    for (const SketchText& t : sketch.texts) {
        out += "<text";
        Number(out, "x", t.x);
        Number(out, "y", t.y);
        Attribute(out, "text-anchor", AnchorName(t.anchor));
        if (t.vertical) Attribute(out, "transform", Rotation(t));
        Attribute(out, "fill", Colour(t.colour));
        out += '>';
        out += t.text;
        out += "</text>";
    }
    out += "</svg>";
    return out;
}

std::optional<LayoutSketch> ReadSketchSvg(std::string_view svg) {
    std::size_t pos = 0;
    const std::optional<Element> root = ReadElement(svg, pos);
    // The root must both parse as an element named svg and begin with the exact opening bytes.
    if (!root || root->name != "svg" || svg.substr(0, kSvgOpening.size()) != kSvgOpening) return std::nullopt;
    LayoutSketch sketch;
    {
        ElementReader r(*root);
        // xmlns is read only so that it counts as used; its value is not checked.
        r.Text("xmlns");
        sketch.width = r.Number("width");
        sketch.height = r.Number("height");
        const std::string* box = r.Text("viewBox");
        r.Text("font-family");
        sketch.fontSize = r.Number("font-size");
        // The viewBox must equal the one the writer would build from the width and height just
        // read; any root attribute not read here fails Done.
        if (!r.Done() || !box || *box != "0 0 " + FormatFixed3(sketch.width) + " " + FormatFixed3(sketch.height))
            return std::nullopt;
    }
    for (std::size_t count = 0; count < kMaxElements; ++count) {
        const std::optional<Element> e = ReadElement(svg, pos);
        if (!e) return std::nullopt;
        // The closing tag must end the input; any trailing bytes reject the sketch.
        if (e->closing) return pos == svg.size() ? std::optional(sketch) : std::nullopt;
        ElementReader r(*e);
        if (e->name == "line") {
            // Colour and width start at zero and are filled from the stroke attributes below.
            SketchLine l{r.Number("x1"), r.Number("y1"), r.Number("x2"), r.Number("y2"), 0, 0};
            l.colour = r.Colour("stroke");
            l.width = r.Number("stroke-width");
            sketch.lines.push_back(l);
        } else if (e->name == "circle") {
            SketchCircle c{r.Number("cx"), r.Number("cy"), r.Number("r"), 0, 0};
            const std::string* fill = r.Text("fill");
            if (!fill || *fill != "none") return std::nullopt;
            c.colour = r.Colour("stroke");
            c.width = r.Number("stroke-width");
            sketch.circles.push_back(c);
        } else if (e->name == "text") {
            SketchText t{r.Number("x"), r.Number("y"), e->content};
            const std::string* anchor = r.Text("text-anchor");
            if (!anchor) return std::nullopt;
            if (*anchor == "middle") {
                t.anchor = SketchAnchor::Middle;
            } else if (*anchor == "end") {
                t.anchor = SketchAnchor::End;
            } else if (*anchor != "start") {
                return std::nullopt;
            }
            // A transform attribute, when present, marks the text as vertical and must match
            // Rotation exactly.
            if (e->attributes.contains("transform")) {
                t.vertical = true;
                if (const std::string* turn = r.Text("transform"); !turn || *turn != Rotation(t)) return std::nullopt;
            }
            t.colour = r.Colour("fill");
            sketch.texts.push_back(std::move(t));
        } else {
            return std::nullopt;
        }
        // An element with an extra attribute, or with a malformed one, rejects the whole sketch.
        if (!r.Done()) return std::nullopt;
    }
    return std::nullopt;
}

// Embeds the SVG as a base64 data URI, so the report holds it as one attribute value.
std::string SketchImageTag(const LayoutSketch& sketch) {
    std::string tag(kImageOpening);
    tag += EncodeBase64(SketchSvg(sketch));
    tag +=
        "\" width=\"" + FormatFixed3Trimmed(sketch.width) + "\" height=\"" + FormatFixed3Trimmed(sketch.height) + "\">";
    return tag;
}

// Only the first embedded sketch is found. begin and end span the whole img tag, through its
// closing '>'. The source text runs from "data:" to just before the closing quote.
std::optional<SketchInReport> FindSketch(std::string_view report) {
    const std::size_t begin = report.find(kImageOpening);
    if (begin == std::string_view::npos) return std::nullopt;
    const std::size_t dataBegin = begin + kImageOpening.size();
    const std::size_t dataEnd = report.find('"', dataBegin);
    if (dataEnd == std::string_view::npos) return std::nullopt;
    const std::size_t end = report.find('>', dataEnd);
    if (end == std::string_view::npos) return std::nullopt;
    std::optional<std::string> svg = DecodeBase64(report.substr(dataBegin, dataEnd - dataBegin));
    if (!svg) return std::nullopt;
    const std::size_t source = begin + kSourceOffset;
    return SketchInReport{begin, end + 1, std::string(report.substr(source, dataEnd - source)), std::move(*svg)};
}

// The img tag is replaced by the decoded SVG only if that SVG reads back as a sketch; otherwise
// the report is returned unchanged.
std::string WithSketchInline(std::string_view report) {
    const std::optional<SketchInReport> found = FindSketch(report);
    // Only a sketch that reads back as ours is put into the page as markup.
    if (!found || !ReadSketchSvg(found->svg)) return std::string(report);
    std::string inlined(report.substr(0, found->begin));
    inlined += found->svg;
    inlined += report.substr(found->end);
    return inlined;
}

}  // namespace vemo
