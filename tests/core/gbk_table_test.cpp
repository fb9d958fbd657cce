// The table that encodes GBK where the platform's converter cannot says what
// this host's iconv says, for every code point of the Basic Multilingual Plane.
#include "text/gbk_table.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>

namespace vemo {
namespace {

class HostConverter {
public:
    HostConverter() : cd_(iconv_open("GBK", "UTF-32LE")) {}
    ~HostConverter() {
        if (valid()) iconv_close(cd_);
    }
    HostConverter(const HostConverter&) = delete;
    HostConverter& operator=(const HostConverter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The GBK bytes packed as GbkTableForm packs them; 0 when iconv refuses.
    std::uint16_t Form(char32_t codePoint) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char32_t in = codePoint;  // UTF-32LE on the little-endian hosts we build on
        unsigned char out[8];
        char* inPtr = reinterpret_cast<char*>(&in);
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = sizeof in;
        std::size_t outLeft = sizeof out;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return 0;
        const std::size_t length = sizeof out - outLeft;
        if (length == 1) return out[0];
        if (length == 2) return static_cast<std::uint16_t>(out[0] << 8 | out[1]);
        ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(codePoint) << " has " << length << " bytes";
        return 0;
    }

private:
    iconv_t cd_;
};

TEST(GbkTable, AgreesWithIconvOnEveryCodePoint) {
    HostConverter iconvGbk;
    ASSERT_TRUE(iconvGbk.valid());
    int disagreements = 0;
    int forms = 0;
    for (char32_t codePoint = 0; codePoint <= 0xFFFF; ++codePoint) {
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        const std::uint16_t expected = surrogate ? 0 : iconvGbk.Form(codePoint);
        const std::uint16_t actual = GbkTableForm(codePoint);
        forms += actual != 0;
        if (actual != expected && ++disagreements <= 10) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(codePoint) << ": table " << actual
                          << ", iconv " << expected;
        }
    }
    EXPECT_EQ(disagreements, 0);
    EXPECT_GT(forms, 21000);  // all of GBK, not just GB2312
}

TEST(GbkTable, HasNoFormBeyondTheBasicPlane) {
    HostConverter iconvGbk;
    ASSERT_TRUE(iconvGbk.valid());
    for (char32_t codePoint : {U'\U00010000', U'\U0001F600', U'\U00020000', U'\U0010FFFF'}) {
        EXPECT_EQ(iconvGbk.Form(codePoint), 0);
        EXPECT_EQ(GbkTableForm(codePoint), 0);
    }
}

}  // namespace
}  // namespace vemo
