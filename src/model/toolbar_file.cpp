// The collection's stream and file form: toolbar records that name their commands by caption.
#include <optional>
#include <string>
#include <vector>

#include "model/byte_stream.h"
#include "model/caption_index.h"
#include "model/diagnostics.h"
#include "model/file_io.h"
#include "model/layout_engine.h"
#include "model/toolbar.h"
#include "model/toolbar_records.h"

namespace kestrel {
namespace {

// The record of a toolbar as it is written now: fields brought up to date from its window.
ToolbarRecord RecordOf(tbToolbar& t) {
    try {
        if (t.Window) {
            t.Visible = t.Window->IsWindowVisible() || t.Docked;
            Point p = t.Window->WindowTopLeft();
            t.Left = p.x;
            t.Top = p.y;
        }
    } catch (...) {
        // written with the values at hand
    }
    ToolbarRecord r;
    r.Name = t.Name;
    r.Menu = t.Menu;
    // The main menu bar that cannot be closed is never written hidden: a start without it would
    // leave the program without menus.
    r.Visible = t.CaptionStyle == 0 ? false : t.Visible || (t.MainMenu && t.Unclosable);
    r.Left = t.Left;
    r.Top = t.Top;
    r.HiddenMark = t.HiddenMark;
    r.CaptionStyle = t.CaptionStyle;
    if (t.Window) {
        if (t.Docked) {
            try {
                r.DockNo = t.Window->DockNumber();
            } catch (...) {
                ShowMessage("Exception getting DockNo");
                r.DockNo = 0;
            }
        }
    } else {
        // Without a window the dock number read from a file is all there is; keep it.
        r.DockNo = t.DockNo;
    }
    r.MainMenu = t.MainMenu;
    r.Unclosable = t.Unclosable;
    // The layout a floating toolbar shows, unless it is its widest (which it comes back at by
    // itself); a menu always shows its one column. Without a window the layout read is kept.
    // A window not laid out yet (a toolbar hidden since the start) shows no layout either.
    // Its size is written as it is at 96 DPI, whatever the scale it is shown at.
    int layoutWidth = t.FloatingLayoutWidth, layoutHeight = t.FloatingLayoutHeight;
    if (t.Window && t.Layout) {
        const bool chosen = !t.Docked && !t.Menu && t.Layout && t.Layouts && t.Layouts->Count() > 1 &&
                            t.Layout != &(*t.Layouts)[0];
        layoutWidth = chosen ? t.Px.Unscale(t.Layout->Width) : 0;
        layoutHeight = chosen ? t.Px.Unscale(t.Layout->Height) : 0;
    }
    if (layoutWidth > 0 && layoutHeight > 0 && layoutWidth <= 0xFFFF && layoutHeight <= 0xFFFF) {
        r.LayoutWidth = static_cast<uint16_t>(layoutWidth);
        r.LayoutHeight = static_cast<uint16_t>(layoutHeight);
    }
    if (t.Groups) {
        for (const auto& group : *t.Groups) {
            r.Groups.emplace_back();
            for (const tbCommand* c : group->Items) r.Groups.back().push_back(c->Caption);
        }
    }
    return r;
}

// Builds toolbar records from the stream, finding each named command in the catalogue.
class CollectionReader final : public ToolbarRecordHandler {
public:
    CollectionReader(tbToolbars& toolbars, TextMeasurer& canvas) : toolbars_(toolbars), canvas_(canvas) {}

    void OnTag(const std::string& tag) override {
        static const char* const kKnown[] = {"Tbr", "Grp", "Tb2", "CSt", "Dok", "MMn", "UNC", "!!!"};
        for (const char* k : kKnown) {
            if (tag == k) {
                WriteTrace("      TB.ReadData - " + tag);
                return;
            }
        }
        WriteTrace("      TB.ReadData - Else");
    }
    void OnToolbar(const std::string& name, bool menu, bool visible) override {
        Finish();
        pending_ = std::make_unique<tbToolbar>();
        pending_->Name = name;
        pending_->Menu = menu;
        pending_->Visible = visible;
        pending_->Groups = std::make_unique<tbGroups>();
    }
    void OnTb2(const std::string& name, int32_t left, int32_t top, bool hiddenMark) override {
        if (!pending_) return;
        pending_->Name = name;
        pending_->Left = left;
        pending_->Top = top;
        pending_->HiddenMark = hiddenMark;
    }
    void OnFloatingLayout(uint16_t width, uint16_t height) override {
        if (!pending_) return;
        pending_->FloatingLayoutWidth = width;
        pending_->FloatingLayoutHeight = height;
    }
    void OnCaptionStyle(uint8_t style) override {
        if (pending_) pending_->CaptionStyle = style;
    }
    void OnDock(int32_t number) override {
        if (pending_) pending_->DockNo = number;
    }
    void OnMainMenu() override {
        if (pending_) pending_->MainMenu = true;
    }
    void OnUnclosable() override {
        if (pending_) pending_->Unclosable = true;
    }
    void OnGroup() override {
        OnGroupsEnd();
        if (pending_) group_ = std::make_unique<tbGroup>();
    }
    void OnGroupCommand(const std::string& caption) override {
        if (!group_ || !toolbars_.Categories) return;
        // One command from each category that has the caption (captions are unique in a category).
        // The index is made on the first entry: the catalogue does not change while the records
        // are read, and a scan of the whole catalogue per entry made long toolbars on large
        // catalogues slow to read.
        if (!index_) index_.emplace(*toolbars_.Categories);
        index_->Find(caption, group_->Items);
    }
    void OnGroupsEnd() override {
        if (group_ && pending_) pending_->Groups->push_back(std::move(group_));
        group_.reset();
    }
    void OnEnd() override {
        Finish();
        WriteTrace("      TB.ReadData.Done");
    }

private:
    void Finish() {
        if (!pending_) return;
        WriteTrace("      TB.ReadData.GetLayouts in");
        try {
            if (toolbars_.LayOutOnRead) BuildLayouts(*pending_, canvas_);
        } catch (...) {
            ShowMessage("Error laying out...");
        }
        WriteTrace("      TB.ReadData.GetLayouts out");
        toolbars_.Add(std::move(pending_));
    }

    tbToolbars& toolbars_;
    TextMeasurer& canvas_;
    std::unique_ptr<tbToolbar> pending_;
    std::unique_ptr<tbGroup> group_;
    std::optional<CaptionIndex> index_;
};

}  // namespace

namespace {

void WriteRecords(tbToolbars& toolbars, ToolbarRecordWriter& writer) {
    try {
        for (const auto& t : toolbars.Items) writer.Write(RecordOf(*t));
    } catch (...) {
        try {
            writer.EndMark();
        } catch (...) {
            // the first error is the one to report
        }
        throw;
    }
    writer.End();
}

}  // namespace

void tbToolbars::SaveToStream(ByteStream& stream) {
    ToolbarRecordWriter writer(stream);
    WriteRecords(*this, writer);
}

void tbToolbars::SaveToStream(ByteStream& stream, TextExtension& texts) {
    ToolbarRecordWriter writer(stream, texts);
    WriteRecords(*this, writer);
}

void WriteCommandData(ByteStream& stream, const tbCategories& categories, tbToolbars& toolbars) {
    TextExtension texts;
    categories.SaveToFile(stream, texts);
    toolbars.SaveToStream(stream, texts);
    texts.Write(stream);
}

void tbToolbars::LoadFromStream(TextMeasurer& canvas, ByteStream* stream) {
    if (!stream) return;
    CollectionReader reader(*this, canvas);
    ReadToolbarRecords(*stream, reader);
}

void tbToolbars::SaveToFile(const std::string& fileName) {
    MemoryStream stream;
    SaveToStream(stream);
    WriteFileAtomically(fileName, stream.Bytes());
}

void tbToolbars::LoadFromFile(TextMeasurer& canvas, const std::string& fileName) {
    MemoryStream stream(ReadWholeFile(fileName));
    LoadFromStream(canvas, &stream);
}

void tbToolbars::ReadData(TextMeasurer& canvas, ByteStream& stream) {
    WriteTrace("Toolbars.ReadData in:  Toolbar count: " + std::to_string(Items.size()));
    LoadFromStream(canvas, &stream);
    WriteTrace("Toolbars.ReadData out: Toolbar count: " + std::to_string(Items.size()));
}

}  // namespace kestrel
