// A floating toolbar the user sized to a narrower layout comes back at that layout when the
// editor starts again from its arrangement file.
#include "customise_fixture.h"

#include "model/layout_engine.h"

namespace kestrel::test {
namespace {

class KeptLayoutTest : public ManagerTest {};

TEST_F(KeptLayoutTest, AResizedFloatingToolbarComesBackAtItsLayout) {
    const std::string path = temp.File("save.tb");
    struct Size {
        int width, height;
        bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    };
    std::vector<Size> layouts, windows;
    {
        auto form = MakeEditor(path);
        ShowWithoutActivating(*form);
        TfrmTB* window = WindowOf(*form->tbm, "File");
        ASSERT_NE(window, nullptr);
        tbToolbar& t = *window->Toolbar();
        ASSERT_GE(t.Layouts->Count(), 3u);
        ASSERT_EQ(t.Layout, &(*t.Layouts)[0]);
        // Sized as a drag of its edge leaves it: the window of a narrower candidate, which the
        // window's position handling makes the toolbar's layout.
        const tbLayout& narrower = (*t.Layouts)[2];
        const RECT r = window->Bounds();
        window->SetBounds(r.left, r.top, window->BorderWidth() + narrower.Width, window->TopOffset() + narrower.Height);
        ASSERT_EQ(t.Layout, &narrower);
        layouts.push_back({narrower.Width, narrower.Height});
        RECT w;
        GetWindowRect(window->Handle(), &w);
        windows.push_back({w.right - w.left, w.bottom - w.top});
        DialogDriver driver{};
        SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(driver.Failure(), "");
        ASSERT_TRUE(FileThere(path));
    }
    {
        auto form = MakeEditor(path);
        ShowWithoutActivating(*form);
        PumpFor(30);
        TfrmTB* window = WindowOf(*form->tbm, "File");
        ASSERT_NE(window, nullptr);
        const tbToolbar& t = *window->Toolbar();
        ASSERT_NE(t.Layout, nullptr);
        layouts.push_back({t.Layout->Width, t.Layout->Height});
        RECT w;
        GetWindowRect(window->Handle(), &w);
        windows.push_back({w.right - w.left, w.bottom - w.top});
        // A toolbar left at its widest comes back at its widest.
        const tbToolbar& menuBar = *form->tbm->Toolbars.Find("Menu Bar");
        EXPECT_EQ(menuBar.Layout, &(*menuBar.Layouts)[0]);
    }
    EXPECT_EQ(layouts[1].width, layouts[0].width);
    EXPECT_EQ(layouts[1].height, layouts[0].height);
    EXPECT_EQ(windows[1].width, windows[0].width);
    EXPECT_EQ(windows[1].height, windows[0].height);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace kestrel::test
