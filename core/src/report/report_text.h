#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "text/no_coverage.h"
#include "vemo/gbk.h"

// The report is written in GBK as it is built. Nearly every byte is a fixed
// fragment of ours or a digit: the fragments are written in UTF-8 in the
// source, as "…"_gbk, and each is encoded once, at its first use, by the same
// encoder that the typed texts go through; digits and markup are ASCII, which
// GBK keeps as it is. Only the typed load texts are encoded per run.

namespace vemo {

// A fragment's GBK bytes; unencodable when the fragment has no GBK form (a
// fault of ours, which a report run turns into a refusal, not a wrong byte).
struct GbkLiteral {
    std::string_view bytes;
    bool unencodable = false;
};

template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    consteval Utf8Literal(const char (&literal)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = literal[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <Utf8Literal fragment>
GbkLiteral operator""_gbk() {
    static const std::optional<std::string> encoded = EncodeGbk(fragment.view());
    return encoded ? GbkLiteral{*encoded} : GbkLiteral{{}, true};
}

// What the numbers being written belong to: a named part of the report, or a
// bolt's block (bolt > 0). A value that is not a finite number is never shown
// as one; the first such value's part names it in the refusal.
struct ReportTopic {
    const char* name = nullptr;  // UTF-8
    int bolt = 0;
};

// The report being built: GBK bytes, header to footer, written straight into
// one string. Its capacity is reserved from an estimate; its size follows the
// writing a step at a time, so only the bytes about to be written are zero
// filled, and the finished report is moved out, not copied.
class ReportText {
public:
    ReportText() : cursor_(buffer_.data()), limit_(cursor_) {}
    // The cursors point into the buffer, so the object stays where it is.
    ReportText(const ReportText&) = delete;
    ReportText& operator=(const ReportText&) = delete;

    void reserve(std::size_t bytes) {
        const std::size_t used = length();
        buffer_.reserve(bytes);
        Repoint(used);
    }

    ReportText& operator+=(GbkLiteral fragment) {
        unencodable_ |= fragment.unencodable;
        Put(fragment.bytes.data(), fragment.bytes.size());
        return *this;
    }
    ReportText& operator+=(char ascii) {
        *Room(1) = ascii;
        ++cursor_;
        return *this;
    }
    // A plain string literal must say how it is encoded.
    ReportText& operator+=(const char*) = delete;

    // Text of ours that is ASCII by construction: formatted numbers, addresses.
    void AppendAscii(std::string_view ascii) { Put(ascii.data(), ascii.size()); }
    // A number in three truncated decimals, as FormatFixed3 writes it.
    void AppendFixed3(double x);
    // A number's text formatted beforehand (it repeats in every bolt's block).
    void AppendFixed3Text(std::string_view text, double value) {
        CheckFinite(value);
        AppendAscii(text);
    }

    // What the following numbers belong to.
    void SetTopic(ReportTopic topic) { topic_ = topic; }
    // The part where a value that is not a finite number came first, if any.
    const std::optional<ReportTopic>& notFinite() const { return notFinite_; }
    void AppendInt(std::int32_t n);
    // A text the user typed: escaped so it cannot change the markup, then
    // encoded (characters GBK cannot hold are escaped too).
    void AppendTyped(std::string_view utf8);

    // False when a fragment of ours had no GBK form; the bytes are then no report.
    bool complete() const { return !unencodable_; }
    std::string_view bytes() const { return {buffer_.data(), length()}; }
    std::string Take() && {
        buffer_.resize(length());
        return std::move(buffer_);
    }

private:
    std::size_t length() const { return static_cast<std::size_t>(cursor_ - buffer_.data()); }
    void Repoint(std::size_t used) {
        cursor_ = buffer_.data() + used;
        limit_ = buffer_.data() + buffer_.size();
    }
    // Where the next bytes go, with room for at least this many.
    VEMO_NO_COVERAGE char* Room(std::size_t bytes) {
        if (static_cast<std::size_t>(limit_ - cursor_) < bytes) Grow(bytes);
        return cursor_;
    }
    VEMO_NO_COVERAGE void Put(const char* bytes, std::size_t count) {
        if (count == 0) return;  // an unencodable fragment has no bytes, not even an address
        std::memcpy(Room(count), bytes, count);
        cursor_ += count;
    }
    // Makes room for at least this many more bytes.
    void Grow(std::size_t bytes);
    void CheckFinite(double value) {
        if (!std::isfinite(value) && !notFinite_) notFinite_ = topic_;
    }

    std::string buffer_;  // [data, cursor_) is the report so far
    char* cursor_;
    char* limit_;
    bool unencodable_ = false;
    ReportTopic topic_;
    std::optional<ReportTopic> notFinite_;
};

}  // namespace vemo
