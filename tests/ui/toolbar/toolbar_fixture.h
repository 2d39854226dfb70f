// Shared by the toolbar painting tests: toolbar records built by hand, windows made for them,
// and the drawing objects every toolbar paints with.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/layout_engine.h"
#include "model/repaint_geometry.h"
#include "model/win/gdi_canvas.h"
#include "toolbar/paint_toolbar.h"
#include "toolbar/painting.h"
#include "toolbar/toolbar_family.h"
#include "toolbar/toolbar_window.h"
#include "ui_test_support.h"

namespace kestrel::test {

class ToolbarTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        CreateDrawingObjects(GetModuleHandleA(nullptr));
    }
    void TearDown() override {
        windows_.clear();
        DestroyDrawingObjects();
        UiTest::TearDown();
    }

    // A command with a caption shown everywhere; owned by the fixture.
    tbCommand& Command(const std::string& caption) {
        commands_.push_back(std::make_unique<tbCommand>());
        commands_.back()->Caption = caption;
        return *commands_.back();
    }

    // A toolbar record of the given groups; owned by the fixture.
    tbToolbar& Toolbar(const std::string& name, const std::vector<std::vector<tbCommand*>>& groups) {
        toolbars_.push_back(std::make_unique<tbToolbar>());
        tbToolbar& t = *toolbars_.back();
        t.Name = name;
        t.Groups = std::make_unique<tbGroups>();
        for (const auto& g : groups) {
            t.Groups->push_back(std::make_unique<tbGroup>());
            t.Groups->back()->Items = g;
        }
        return t;
    }

    // The window showing `toolbar`, laid out and fitted; owned by the fixture.
    TfrmTB& Window(tbToolbar& toolbar) {
        windows_.push_back(std::make_unique<TfrmTB>(nullptr, toolbar, family_, nullptr));
        toolbar.Window = windows_.back().get();
        return *windows_.back();
    }

    static COLORREF Shadow() { return GetSysColor(COLOR_BTNSHADOW); }
    static COLORREF Highlight() { return GetSysColor(COLOR_BTNHIGHLIGHT); }
    static COLORREF Face() { return GetSysColor(COLOR_BTNFACE); }

private:
    std::vector<std::unique_ptr<tbCommand>> commands_;
    std::vector<std::unique_ptr<tbToolbar>> toolbars_;
    ToolbarFamily family_;  // the windows' own, without a manager or its menus
    std::vector<std::unique_ptr<TfrmTB>> windows_;  // destroyed before the records they show and their family
};

// A 32-bit picture of the test's own that a toolbar is painted into directly.
class Canvas {
public:
    Canvas(int width, int height) : w(width), h(height) {
        bitmap_ = platform::CreateDib32(dc_.get(), w, h, &bits_);
        old_ = SelectObject(dc_.get(), bitmap_.get());
        RECT all{0, 0, w, h};
        FillRect(dc_.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
    }
    ~Canvas() { SelectObject(dc_.get(), old_); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_.get(); }
    COLORREF At(int x, int y) const {
        GdiFlush();
        const DWORD v = static_cast<const DWORD*>(bits_)[static_cast<size_t>(y) * w + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }

    int w, h;

private:
    platform::MemoryDC dc_;
    platform::Bitmap bitmap_;
    void* bits_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

}  // namespace kestrel::test
