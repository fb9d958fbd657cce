// The layout sketch: where its dimensions, numbers and ring stand, worked
// out by hand from its scale and margins, and its SVG read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/base64.h"
#include "vemo/layout_sketch.h"
#include "vemo/number_format.h"

namespace vemo {
namespace {

constexpr std::uint32_t kRed = 0xff0000;

std::vector<std::string> TextsOf(const LayoutSketch& sketch, bool vertical) {
    std::vector<std::string> texts;
    for (const SketchText& t : sketch.texts) {
        if (t.vertical == vertical) texts.push_back(t.text);
    }
    return texts;
}

const SketchText* FindText(const LayoutSketch& sketch, const std::string& text) {
    const auto it =
        std::find_if(sketch.texts.begin(), sketch.texts.end(), [&](const SketchText& t) { return t.text == text; });
    return it == sketch.texts.end() ? nullptr : &*it;
}

// Three bolts, 100 mm wide and 50 mm high: drawn 3 px to the mm, one
// dimension line below (the spacing 100) and one to the left (50); the
// group's corner (0, 50) at 24 + 22 + 9 = 55 px across, 24 + 9 = 33 down.
TEST(LayoutSketch, ThreeBoltsScaledNumberedAndDimensioned) {
    const BoltPoint bolts[] = {{0, 0}, {100, 0}, {0, 50}};
    const LayoutSketch sketch = SketchLayout(bolts, {2, kRed});
    EXPECT_DOUBLE_EQ(sketch.width, 55 + 300 + 9 + 24);
    EXPECT_DOUBLE_EQ(sketch.height, 33 + 150 + 9 + 22 + 24);

    const SketchText* one = FindText(sketch, "1");
    ASSERT_NE(one, nullptr);
    EXPECT_DOUBLE_EQ(one->x, 55 + 6);
    EXPECT_DOUBLE_EQ(one->y, 183 - 6);
    const SketchText* three = FindText(sketch, "3");
    ASSERT_NE(three, nullptr);
    EXPECT_DOUBLE_EQ(three->y, 33 - 6);

    const SketchText* across = FindText(sketch, "100");
    ASSERT_NE(across, nullptr);
    EXPECT_FALSE(across->vertical);
    EXPECT_EQ(across->anchor, SketchAnchor::Middle);
    EXPECT_DOUBLE_EQ(across->x, (55 + 355) / 2.0);
    EXPECT_DOUBLE_EQ(across->y, 183 + 9 + 22 - 3);
    const SketchText* up = FindText(sketch, "50");
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->vertical);
    EXPECT_DOUBLE_EQ(up->x, 55 - 9 - 22 - 3);
    EXPECT_DOUBLE_EQ(up->y, (33 + 183) / 2.0);

    // Bolt 2's ring, in the colour given, around the bolt's own circle.
    const SketchCircle ring{355, 183, 9, 2, kRed};
    EXPECT_NE(std::find(sketch.circles.begin(), sketch.circles.end(), ring), sketch.circles.end());
    EXPECT_EQ(sketch.circles.size(), 3u + 1u);
}

struct DimensionCase {
    const char* name;
    std::vector<BoltPoint> bolts;
    std::vector<std::string> across;  // the horizontal dimensions' texts, chain first
    std::vector<std::string> up;      // the vertical ones'
};

class SketchDimensions : public testing::TestWithParam<DimensionCase> {};

TEST_P(SketchDimensions, SpacingsThenExtent) {
    const DimensionCase& c = GetParam();
    const LayoutSketch sketch = SketchLayout(c.bolts, {});
    std::vector<std::string> across = TextsOf(sketch, false);
    // The bolts' numbers are horizontal texts too; they come last.
    across.resize(across.size() - c.bolts.size());
    EXPECT_EQ(across, c.across);
    EXPECT_EQ(TextsOf(sketch, true), c.up);
}

std::vector<BoltPoint> Row(int count, double spacing) {
    std::vector<BoltPoint> bolts;
    for (int i = 0; i < count; ++i) bolts.push_back({i * spacing, 0});
    return bolts;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SketchDimensions,
    testing::Values(DimensionCase{"OneBolt", {{35, -20}}, {}, {}},
                    DimensionCase{"ThreeColumnsTwoRows",
                                  {{0, 0}, {80, 0}, {160, 0}, {0, 70}, {80, 70}, {160, 70}},
                                  {"80", "80", "160"},
                                  {"70"}},
                    // Uneven spacings, in any order, a row's coordinates repeated.
                    DimensionCase{"UnevenColumn", {{0, 112.5}, {0, 0}, {0, 40}, {0, 40}}, {}, {"40", "72.5", "112.5"}},
                    // Thirteen columns, twelve spacings: still a chain.
                    DimensionCase{"TwelveSpacings",
                                  Row(13, 50),
                                  {"50", "50", "50", "50", "50", "50", "50", "50", "50", "50", "50", "50", "600"},
                                  {}},
                    // Fourteen columns: the extent alone.
                    DimensionCase{"ThirteenSpacings", Row(14, 50), {"650"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutSketch, PlateOutlineWidensTheDrawing) {
    const BoltPoint bolts[] = {{0, 0}, {100, 0}};
    const LayoutSketch bare = SketchLayout(bolts, {});
    const LayoutSketch plated =
        SketchLayout(bolts, {}, PlateOutline{.left = -50, .right = 150, .bottom = -100, .top = 100});
    // 200 mm wide now: 1.5 px to the mm, the outline's four sides added.
    EXPECT_EQ(plated.lines.size(), bare.lines.size() + 4);
    const SketchLine top = plated.lines.front();
    EXPECT_DOUBLE_EQ(top.x2 - top.x1, 300);
    EXPECT_DOUBLE_EQ(top.y1, 33);
}

TEST(SketchSvg, ReadsBackWhatItWrote) {
    const BoltPoint bolts[] = {{0, 0}, {80, 0}, {160, 0}, {0, 70}, {80, 70}, {160, 70}};
    const LayoutSketch sketch =
        SketchLayout(bolts, {5, kRed}, PlateOutline{.left = -40, .right = 200, .bottom = -40, .top = 110});
    const std::string svg = SketchSvg(sketch);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", 0), 0u);
    EXPECT_NE(svg.find("<circle cx=\""), std::string::npos);
    EXPECT_NE(svg.find(" stroke=\"#ff0000\" stroke-width=\"2.000\"/>"), std::string::npos);
    EXPECT_NE(svg.find("transform=\"rotate(-90 "), std::string::npos);
    const std::optional<LayoutSketch> read = ReadSketchSvg(svg);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, sketch);
}

struct Tampered {
    const char* name;
    const char* from;
    const char* to;
};

class SketchSvgRefuses : public testing::TestWithParam<Tampered> {};

// A report file edited by hand gives no picture rather than a wrong one.
TEST_P(SketchSvgRefuses, AnythingItDoesNotWrite) {
    const BoltPoint bolts[] = {{0, 0}, {100, 0}, {0, 50}};
    std::string svg = SketchSvg(SketchLayout(bolts, {1, kRed}));
    const std::size_t at = svg.find(GetParam().from);
    ASSERT_NE(at, std::string::npos);
    svg.replace(at, std::string(GetParam().from).size(), GetParam().to);
    EXPECT_FALSE(ReadSketchSvg(svg).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SketchSvgRefuses,
    testing::Values(Tampered{"OtherElement", "<circle", "<ellipse"},
                    Tampered{"ExtraAttribute", "<line", "<line id=\"a\""}, Tampered{"NotANumber", "x1=\"", "x1=\"a"},
                    Tampered{"Anchor", "\"middle\"", "\"left\""}, Tampered{"Colour", "#ff0000", "red"},
                    Tampered{"Script", "</svg>", "<script>x</script></svg>"}, Tampered{"Trailing", "</svg>", "</svg> "},
                    Tampered{"Unclosed", "</svg>", ""}, Tampered{"MarkupInText", ">1</text>", "><b>1</b></text>"},
                    Tampered{"Turned", "rotate(-90 ", "rotate(90 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SketchInReport, InlinedWhereTheImageStood) {
    const BoltPoint bolts[] = {{0, 0}, {100, 0}};
    const LayoutSketch sketch = SketchLayout(bolts, {});
    const std::string report = "<p>简图：<br>" + SketchImageTag(sketch) + "<p>后文";
    const std::optional<SketchInReport> found = FindSketch(report);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->svg, SketchSvg(sketch));
    EXPECT_EQ(found->source, "data:image/svg+xml;base64," + EncodeBase64(SketchSvg(sketch)));
    EXPECT_EQ(report.substr(found->end), "<p>后文");
    EXPECT_EQ(WithSketchInline(report), "<p>简图：<br>" + SketchSvg(sketch) + "<p>后文");

    EXPECT_EQ(WithSketchInline("<p>no sketch"), "<p>no sketch");
    // Damaged data is left as it is, not put into the page as markup.
    const std::string damaged = "<img src=\"data:image/svg+xml;base64,PHNjcmlwdD4=\">";
    EXPECT_EQ(WithSketchInline(damaged), damaged);
    EXPECT_FALSE(FindSketch("<img src=\"data:image/svg+xml;base64,@@@@\">").has_value());
}

TEST(Base64, TheStandardsVectors) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(EncodeBase64(bytes), text);
        EXPECT_EQ(DecodeBase64(text), std::optional<std::string>(bytes));
    }
    EXPECT_EQ(EncodeBase64(std::string("\xff\x00\xfe", 3)), "/wD+");
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9*", "Zm=v"}) EXPECT_FALSE(DecodeBase64(bad)) << bad;
}

TEST(FormatFixed3Trimmed, DimensionTexts) {
    const std::pair<double, const char*> cases[] = {{80, "80"},          {72.5, "72.5"},    {-0.125, "-0.125"},
                                                    {1.1, "1.1"},        {0.0004, "0"},     {-0.0004, "0"},
                                                    {1234.0009, "1234"}, {100.25, "100.25"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatFixed3Trimmed(value), text) << value;
}

}  // namespace
}  // namespace vemo
