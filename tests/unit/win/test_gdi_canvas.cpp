// The GDI side of the model: text widths, colour conversion, caption-button pictures.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>

#include "layout_fixture.h"
#include "model/layout_engine.h"
#include "model/win/gdi_canvas.h"
#include "platform/caption_button_painter.h"
#include "platform/gdi.h"
#include "test_support.h"

namespace kestrel {
namespace {

// Members are built in the order they are declared: the device context first, then the stock GUI
// font selected into it, then the measurer on that same context. They go in reverse order, so the
// font guard ends while the context still exists. Keep this order when adding a member.
class GdiCanvas : public ::testing::Test {
protected:
    GdiCanvas() : font(dc.get(), GetStockObject(DEFAULT_GUI_FONT)), canvas(dc.get()) {}

    platform::MemoryDC dc;
    platform::SelectGuard font;
    GdiTextMeasurer canvas;
};

TEST_F(GdiCanvas, LongerTextMeasuresWider) {
    ASSERT_TRUE(dc);
    const int empty = canvas.TextWidth("");
    const int one = canvas.TextWidth("W");
    const int four = canvas.TextWidth("WWWW");
    const int sentence = canvas.TextWidth("Align Centre and more");
    EXPECT_EQ(empty, 0);
    EXPECT_GT(one, 0);
    EXPECT_GT(four, one);
    EXPECT_GT(sentence, four);
    // The expected width is that of the bare "WWWW" plus 4, so the four ampersands must not be
    // measured as characters of their own.
    EXPECT_EQ(CaptionTextWidth(canvas, "&W&W&W&W"), four + 4);
}

// Text in any script is measured as the wide call draws it, not as the "?" of a code page.
TEST_F(GdiCanvas, TextInEveryScriptIsMeasuredAsTheWideCallMeasuresIt) {
    const struct {
        const char* utf8;
        const wchar_t* wide;
    } cases[] = {{"Файл", L"Файл"}, {"Γειά", L"Γειά"}, {"工具", L"工具"}, {"Grüße", L"Grüße"}};
    for (const auto& c : cases) {
        SIZE size{};
        // The length is counted in UTF-16 units without the terminator. Both measurements use the
        // same context and font, so the widths can be compared exactly.
        ASSERT_TRUE(GetTextExtentPoint32W(dc.get(), c.wide, static_cast<int>(wcslen(c.wide)), &size));
        EXPECT_EQ(canvas.TextWidth(c.utf8), size.cx) << c.utf8;
    }
}

TEST_F(GdiCanvas, MeasuredWidthsDriveTheLayout) {
    test::LayoutCommands make;
    tbCommand& shortCaption = make.Text("Cut");
    tbCommand& longCaption = make.Text("Save everything as something else");
    EXPECT_GT(longCaption.Width(canvas, true, false), shortCaption.Width(canvas, true, false));
    auto groups = test::Groups({{&shortCaption, &longCaption}});
    const tbLayouts layouts(canvas, *groups, true, false);
    ASSERT_EQ(layouts.Count(), 2u);
    // The second candidate is as wide as the longer command alone plus the shortcut column; the
    // shorter caption adds nothing to it, as it would if both stood side by side.
    EXPECT_EQ(layouts[1].Width, longCaption.Width(canvas, true, false) + layouts.ShortcutWidth);
}

TEST(GdiColours, ConversionKeepsTheChannelsApart) {
    // A COLORREF has red in its lowest byte, so RGB(0x12, 0x34, 0x56) is 0x563412, while Rgb has
    // red on top. Three different bytes make any swap show.
    EXPECT_EQ(RgbFromColorRef(RGB(0x12, 0x34, 0x56)), Rgb{0x123456});
    EXPECT_EQ(ColorRefFromRgb(0x123456), RGB(0x12, 0x34, 0x56));
    // A round trip alone would also pass if neither direction swapped the bytes; the two fixed
    // values above settle the order.
    for (Rgb c : {Rgb{0}, Rgb{0xFFFFFF}, Rgb{0xFF0000}, Rgb{0x00FF00}, Rgb{0x0000FF}})
        EXPECT_EQ(RgbFromColorRef(ColorRefFromRgb(c)), c);
}

TEST(GdiColours, SystemColoursAreTheButtonColours) {
    const GdiSystemColours colours;
    EXPECT_EQ(colours.ButtonShadow(), RgbFromColorRef(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(colours.ButtonHighlight(), RgbFromColorRef(GetSysColor(COLOR_BTNHIGHLIGHT)));
    // Catches both accessors reading the same system colour; it relies on a colour scheme in which
    // the two differ.
    EXPECT_NE(colours.ButtonShadow(), colours.ButtonHighlight());
}

TEST(GdiCaptionButtons, SixteenSquarePicturesThatDiffer) {
    GdiCaptionButtonPainter painter;
    const TBm min = painter.Paint(CaptionButton::Minimize);
    const TBm max = painter.Paint(CaptionButton::Maximize);
    const TBm close = painter.Paint(CaptionButton::Close);
    for (const TBm* p : {&min, &max, &close}) {
        EXPECT_EQ(p->Width(), 16);
        EXPECT_EQ(p->Height(), 16);
        const std::set<Rgb> colours(p->Pixels().begin(), p->Pixels().end());
        EXPECT_GE(colours.size(), 2u) << "a picture of one colour draws nothing";
        EXPECT_EQ(TBm::FromBmpFile(p->BmpFile()), *p);
    }
    // All three pairs are compared, since two pictures that both differ from a third may still be
    // equal.
    EXPECT_NE(min, max);
    EXPECT_NE(min, close);
    EXPECT_NE(max, close);
}

TEST(GdiCaptionButtons, ServeTheMainMenuItems) {
    GdiCaptionButtonPainter painter;
    tbToolbar t;
    SetControlItems(t, false, true, true, true, TBm(), &painter);
    // An assertion that ends the test, because the loop below indexes three commands.
    ASSERT_EQ((*t.Groups)[0]->Count(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE((*(*t.Groups)[0])[i]->HasPicture());
}

}  // namespace
}  // namespace kestrel
