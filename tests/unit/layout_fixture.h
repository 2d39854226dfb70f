// Commands and groups for layout tests, with widths that are easy to work out by hand under the
// 6-pixels-a-character measurer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/layout_engine.h"
#include "model/toolbar.h"
#include "test_support.h"

namespace kestrel::test {

class LayoutCommands {
public:
    // A 22-pixel button on a bar (19 in a menu): a picture, no caption on bars.
    tbCommand& Button(const std::string& caption = "B") {
        tbCommand& c = cat_.Add();
        c.Caption = caption;
        c.ShowCaption = false;
        c.bmap = SolidPicture(32, 16, 0xC0C0C0);
        return c;
    }
    // An edit field EditWidth + 5 wide on a bar.
    tbCommand& Edit(int editWidth, const std::string& caption = "E") {
        tbCommand& c = cat_.Add();
        c.Edit = true;
        c.EditWidth = editWidth;
        c.ShowCaption = false;
        c.Caption = caption;
        return c;
    }
    // A command without picture whose caption shows everywhere.
    tbCommand& Text(const std::string& caption) {
        tbCommand& c = cat_.Add();
        c.Caption = caption;
        return c;
    }

private:
    tbCategory cat_;
};

inline std::unique_ptr<tbGroups> Groups(const std::vector<std::vector<tbCommand*>>& groups) {
    auto out = std::make_unique<tbGroups>();
    for (const auto& g : groups) {
        out->push_back(std::make_unique<tbGroup>());
        out->back()->Items = g;
    }
    return out;
}

// Width x height of every candidate, widest first.
inline std::vector<std::pair<int, int>> Sizes(const tbLayouts& layouts) {
    std::vector<std::pair<int, int>> out;
    for (const auto& l : layouts.Items) out.emplace_back(l->Width, l->Height);
    return out;
}

// The commands of each row of a candidate.
inline std::vector<std::vector<const tbCommand*>> RowCommands(const tbLayout& layout) {
    std::vector<std::vector<const tbCommand*>> rows;
    for (const tbLayoutRow& row : layout.Rows()) {
        rows.emplace_back();
        for (const tbGroupSeg& seg : row.Segs)
            for (int i = seg.Start; i <= seg.End; ++i) rows.back().push_back((*seg.Group)[static_cast<size_t>(i)]);
    }
    return rows;
}

}  // namespace kestrel::test
