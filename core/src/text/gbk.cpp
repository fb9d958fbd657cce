/*
 * Converts text between UTF-8 and GBK. EncodeGbk copies ASCII runs straight through, decodes each
 * other character with DecodeUtf8Char and maps it through LookUp. LookUp remembers, in one
 * process-wide array of atomics, what the platform converter gave for each Basic Multilingual
 * Plane code point; that converter is the Windows code page, a per-thread iconv descriptor or the
 * generated table. Encoding gives nullopt for the whole text on malformed UTF-8 or on any
 * character without a GBK form. DecodeGbk hands the bytes to the platform decoder; the iconv path
 * marks and steps over each byte it cannot read.
 */
#include "vemo/gbk.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#ifdef VEMO_GBK_FROM_TABLE
#include "text/gbk_table.h"
#endif

namespace vemo {

namespace {

// What DecodeUtf8Char gives, with length 1, for an empty text or for any byte that cannot begin a
// valid character.
constexpr char32_t kReplacement = 0xFFFD;

// A GBK form of at most two bytes; length 0 when there is none.
struct GbkBytes {
    // For a one-byte form the second byte is 0 and is not copied out.
    unsigned char bytes[2];
    int length;
};

#ifdef _WIN32

constexpr UINT kGbkCodePage = 936;

// One UTF-16 unit holds only non-surrogate code points up to 0xFFFF, so all others are refused
// before the call. WC_NO_BEST_FIT_CHARS together with usedDefault counts a character that would be
// replaced by a look-alike or the default character as having no form.
GbkBytes ConvertCodePoint(char32_t codePoint) {
    if (codePoint > 0xFFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {{0, 0}, 0};
    const wchar_t wide = static_cast<wchar_t>(codePoint);
    char out[4];
    BOOL usedDefault = FALSE;
    const int n =
        WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, out, sizeof out, nullptr, &usedDefault);
    if (n <= 0 || n > 2 || usedDefault) return {{0, 0}, 0};
    return {{static_cast<unsigned char>(out[0]), static_cast<unsigned char>(n == 2 ? out[1] : 0)}, n};
}

// Each conversion runs twice: first without a buffer to learn the length, then to fill a buffer of
// that length. The text goes from GBK to UTF-16, then from UTF-16 to UTF-8.
std::string DecodeWithPlatform(std::string_view gbk) {
    if (gbk.empty()) return {};
    const int wideLength = MultiByteToWideChar(kGbkCodePage, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(kGbkCodePage, 0, gbk.data(), static_cast<int>(gbk.size()), wide.data(), wideLength);
    const int utf8Length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(utf8Length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), utf8Length, nullptr, nullptr);
    return utf8;
}

#else

// iconv descriptors keep conversion state, so each thread gets its own.
class IconvHandle {
public:
    // iconv_open reports failure as (iconv_t)-1, which valid() tests, and the destructor closes
    // only a descriptor that opened.
    IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (valid()) iconv_close(cd_);
    }
    // A copy would close the same descriptor twice.
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

#ifdef VEMO_GBK_FROM_TABLE

// This platform's iconv decodes GBK but cannot encode it.
GbkBytes ConvertCodePoint(char32_t codePoint) {
    const std::uint16_t form = GbkTableForm(codePoint);
    if (form == 0) return {{0, 0}, 0};
    // A form such as 0xB0A1 splits into 0xB0 followed by 0xA1, with length 2.
    if (form < 0x100) return {{static_cast<unsigned char>(form), 0}, 1};
    return {{static_cast<unsigned char>(form >> 8), static_cast<unsigned char>(form & 0xFF)}, 2};
}

#else

GbkBytes ConvertCodePoint(char32_t codePoint) {
    // UTF-32LE input lets the code point go in as four bytes in a fixed order, built below,
    // whatever the host's byte order.
    thread_local IconvHandle toGbk("GBK", "UTF-32LE");
    if (!toGbk.valid()) return {{0, 0}, 0};
    // Null arguments reset the descriptor, so shift state left by an earlier call on this thread
    // cannot change this result.
    iconv(toGbk.get(), nullptr, nullptr, nullptr, nullptr);
    unsigned char in[4] = {
        static_cast<unsigned char>(codePoint & 0xFF), static_cast<unsigned char>((codePoint >> 8) & 0xFF),
        static_cast<unsigned char>((codePoint >> 16) & 0xFF), static_cast<unsigned char>((codePoint >> 24) & 0xFF)};
    char out[8];
    char* inPtr = reinterpret_cast<char*>(in);
    std::size_t inLeft = sizeof in;
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    // Failure means either no GBK form or output that did not fit in eight bytes; both count as no
    // form.
    if (iconv(toGbk.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        return {{0, 0}, 0};
    }
    const auto length = static_cast<int>(outPtr - out);
    if (length < 1 || length > 2) return {{0, 0}, 0};
    return {{static_cast<unsigned char>(out[0]), static_cast<unsigned char>(length == 2 ? out[1] : 0)}, length};
}

#endif

std::string DecodeWithPlatform(std::string_view gbk) {
    thread_local IconvHandle fromGbk("UTF-8", "GBK");
    std::string utf8;
    // The reservation assumes a two-byte GBK character turns into three UTF-8 bytes; the extra 16
    // bytes cover short texts.
    utf8.reserve(gbk.size() * 3 / 2 + 16);
    // Without a working converter the result is empty.
    if (!fromGbk.valid()) return utf8;
    iconv(fromGbk.get(), nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(gbk.data());
    std::size_t inLeft = gbk.size();
    char buffer[4096];
    // Each pass converts into the buffer and appends what was written. E2BIG only means the buffer
    // filled, so the loop goes on with the input iconv has not yet consumed.
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(fromGbk.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        utf8.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // EILSEQ or EINVAL: skip one byte and mark it.
            utf8 += "\xEF\xBF\xBD";
            ++inPtr;
            --inLeft;
            // The reset keeps state from the failed sequence out of the next conversion.
            iconv(fromGbk.get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return utf8;
}

#endif

// The platform converter is slow per call, and a report repeats a few dozen
// signs thousands of times, so each character of the Basic Multilingual Plane
// is asked for once and remembered, packed as (length << 16 | byte1 << 8 | byte2);
// 0 means not asked yet and 1 means the character has no GBK form.
constexpr std::uint32_t kUnknown = 0;
// A real packed value has its length, at least 1, in bits 16 and up, so it is never below 0x10000
// and cannot collide with kUnknown or kNoForm. For example, bytes 0xB0 0xA1 pack to 0x2B0A1.
constexpr std::uint32_t kNoForm = 1;

std::uint32_t Pack(const GbkBytes& b) {
    if (b.length == 0) return kNoForm;
    return (static_cast<std::uint32_t>(b.length) << 16) | (static_cast<std::uint32_t>(b.bytes[0]) << 8) | b.bytes[1];
}

GbkBytes Unpack(std::uint32_t packed) {
    if (packed == kNoForm) return {{0, 0}, 0};
    return {{static_cast<unsigned char>((packed >> 8) & 0xFF), static_cast<unsigned char>(packed & 0xFF)},
            static_cast<int>(packed >> 16)};
}

GbkBytes LookUp(char32_t codePoint) {
    // The cache has slots only up to 0xFFFF, so code points above that are converted on every
    // call.
    if (codePoint > 0xFFFF) return ConvertCodePoint(codePoint);
    // The static array starts zeroed, so every slot begins as kUnknown.
    static std::array<std::atomic<std::uint32_t>, 0x10000> cache{};
    std::atomic<std::uint32_t>& slot = cache[codePoint];
    // Relaxed ordering suffices: the packed word carries the whole answer, and no other memory is
    // published with it.
    std::uint32_t packed = slot.load(std::memory_order_relaxed);
    if (packed == kUnknown) {
        packed = Pack(ConvertCodePoint(codePoint));
        slot.store(packed, std::memory_order_relaxed);
    }
    return Unpack(packed);
}

// The first byte at or after pos that is not ASCII, eight bytes at a time.
std::size_t EndOfAscii(std::string_view text, std::size_t pos) {
    // A word with any high bit set holds a byte of 0x80 or more. The loop stops at that word, and
    // the byte loop below finds the exact byte. memcpy reads the word without needing alignment.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    while (pos + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + pos, sizeof word);
        if (word & kHighBits) break;
        pos += 8;
    }
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
    return pos;
}

}  // namespace

// Gives the code point and its byte length. It gives U+FFFD with length 1 when the sequence is cut
// short, a continuation byte is missing, the form is overlong, the value is beyond U+10FFFF, or
// the value is a surrogate.
Utf8Char DecodeUtf8Char(std::string_view text) {
    if (text.empty()) return {kReplacement, 1};
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return {b0, 1};

    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong two-byte forms.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, codePoint = b0 & 0x1F, minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, codePoint = b0 & 0x0F, minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, codePoint = b0 & 0x07, minimum = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    if (text.size() < length) return {kReplacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return {kReplacement, 1};
        codePoint = (codePoint << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 gives 0, below 0x800, so it is refused.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return {kReplacement, 1};
    }
    return {codePoint, length};
}

bool CanEncodeGbk(char32_t codePoint) {
    // ASCII is its own GBK form and needs no lookup.
    if (codePoint < 0x80) return true;
    return LookUp(codePoint).length > 0;
}

std::optional<std::string> EncodeGbk(std::string_view utf8) {
    // A GBK form is never longer than the UTF-8 it comes from.
    std::string out(utf8.size(), '\0');
    char* write = out.data();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Markup and numbers are ASCII, which GBK keeps as it is.
        const std::size_t asciiEnd = EndOfAscii(utf8, pos);
        std::memcpy(write, utf8.data() + pos, asciiEnd - pos);
        write += asciiEnd - pos;
        pos = asciiEnd;
        if (pos == utf8.size()) break;

        const Utf8Char c = DecodeUtf8Char(utf8.substr(pos));
        if (c.length == 1) return std::nullopt;  // a lone byte above 0x7F is malformed UTF-8
        const GbkBytes gbk = LookUp(c.codePoint);
        // A character GBK cannot hold makes the whole text fail; it is not replaced.
        if (gbk.length == 0) return std::nullopt;
        std::memcpy(write, gbk.bytes, static_cast<std::size_t>(gbk.length));
        write += gbk.length;
        pos += c.length;
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
    return out;
}

std::string DecodeGbk(std::string_view gbk) { return DecodeWithPlatform(gbk); }

}  // namespace vemo
