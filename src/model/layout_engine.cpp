#include "model/layout_engine.h"

#include <cmath>
#include <string>

#include "model/diagnostics.h"
#include "model/shortcut.h"

namespace kestrel {

CommandWidths MeasureCommands(TextMeasurer& canvas, const tbGroups& groups, bool inMenu, bool docked) {
    CommandWidths widths(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const tbGroup& group = *groups[g];
        widths[g].resize(group.Count());
        for (size_t i = 0; i < group.Count(); ++i) widths[g][i] = group[i]->Width(canvas, inMenu, docked);
    }
    return widths;
}

namespace {

// Moves (commandIndex, groupIndex) to the first command at or after them, skipping empty groups:
// an empty group takes no room in any row.
void SkipEmptyGroups(int& commandIndex, int& groupIndex, const tbGroups& groups) {
    while (groupIndex < static_cast<int>(groups.size()) &&
           commandIndex >= static_cast<int>(groups[static_cast<size_t>(groupIndex)]->Count())) {
        commandIndex = 0;
        ++groupIndex;
    }
}

}  // namespace

namespace {

// Places commands into one row, starting at (commandIndex, groupIndex) and advancing both past the
// last command placed; `place`(group, index, width) is called for each. Returns the row's width.
template <typename Place>
int FillRow(const CommandWidths& widths, bool inMenu, int rowWidth, int& commandIndex, int& groupIndex,
            const tbGroups& groups, Place place) {
    int used = 0;
    bool any = false;
    SkipEmptyGroups(commandIndex, groupIndex, groups);
    while (groupIndex < static_cast<int>(groups.size())) {
        int w = 0;
        try {
            w = widths.at(static_cast<size_t>(groupIndex)).at(static_cast<size_t>(commandIndex));
        } catch (...) {
            ShowMessage("Error getting group width, iGrpStart: " + std::to_string(groupIndex) +
                        ", iCtlStart: " + std::to_string(commandIndex));
            w = 0;
        }
        if (!inMenu) {
            if (used != 0 && commandIndex == 0) w += 6;  // a group begins inside the row
            // A command joins the row when at least half of it fits.
            if (2 * (rowWidth - used) < w && any) break;
        }
        place(groupIndex, commandIndex, w);
        any = true;
        used += w;
        ++commandIndex;
        SkipEmptyGroups(commandIndex, groupIndex, groups);
        if (inMenu) break;  // one command per row
    }
    return used;
}

int RowHeight(bool inMenu, bool mainMenu, bool endsGroup) {
    if (!inMenu && !mainMenu) return 28;
    return (mainMenu ? 23 : 19) + (endsGroup ? 10 : 0);  // room for the separator line
}

int RowsHeight(int rowCount, int sumOfRows) { return rowCount == 0 ? 21 : sumOfRows - 4; }

int SumOfWidths(const CommandWidths& widths) {
    long long sum = 0;
    for (const auto& group : widths) {
        if (!group.empty()) sum += 6;
        for (int w : group) sum += w;
    }
    return static_cast<int>(sum);
}

int RowWidthFor(int sum, float factor) {
    return static_cast<int>(static_cast<double>(sum) / static_cast<double>(factor));
}

// Width and height of the candidate for `rowWidth` without building its rows.
void MeasureCandidate(const CommandWidths& widths, const tbGroups& groups, bool mainMenu, int rowWidth, int& width,
                      int& height) {
    width = 0;
    int sumOfRows = 0;
    int rows = 0;
    int groupIndex = 0;
    int commandIndex = 0;
    SkipEmptyGroups(commandIndex, groupIndex, groups);
    while (groupIndex < static_cast<int>(groups.size())) {
        bool endsGroup = false;
        const int w = FillRow(widths, false, rowWidth, commandIndex, groupIndex, groups, [&](int g, int i, int) {
            endsGroup = i == static_cast<int>(groups[static_cast<size_t>(g)]->Count()) - 1;
        });
        if (w > width) width = w;
        sumOfRows += RowHeight(false, mainMenu, endsGroup);
        ++rows;
    }
    height = RowsHeight(rows, sumOfRows);
}

}  // namespace

tbLayoutRow::tbLayoutRow(const CommandWidths& widths, bool inMenu, int rowWidth, int& commandIndex, int& groupIndex,
                         const tbGroups& groups) {
    try {
        Width = FillRow(widths, inMenu, rowWidth, commandIndex, groupIndex, groups, [&](int g, int i, int) {
            Segs.push_back({groups[static_cast<size_t>(g)].get(), i, i});
        });
    } catch (...) {
        ShowMessage("Error layoutrow.create");
    }
}

float StepFactor(float factor) {
    const double stored = factor;
    const double whole = std::trunc(stored);
    const double frac = stored - whole;
    if (frac >= 0.3 && frac <= 0.6) return static_cast<float>(whole + 0.9);
    return static_cast<float>(stored + 0.1);
}

bool tbLayout::Layout(TextMeasurer& canvas, const tbGroups& groups, float& factor, bool inMenu, bool mainMenu,
                      bool docked, const CommandWidths* sumWidths, const CommandWidths* rowWidths) {
    Width = 0;
    Height = 0;
    try {
        CommandWidths measuredSum, measuredRow;
        if (!sumWidths) {
            measuredSum = MeasureCommands(canvas, groups, inMenu, docked);
            sumWidths = &measuredSum;
        }
        if (!rowWidths) {
            if (docked) {
                measuredRow = MeasureCommands(canvas, groups, inMenu, false);
                rowWidths = &measuredRow;
            } else {
                rowWidths = sumWidths;
            }
        }
        const int rowWidth = RowWidthFor(SumOfWidths(*sumWidths), factor);
        int groupIndex = 0;
        int commandIndex = 0;
        int sumOfRows = 0;
        SkipEmptyGroups(commandIndex, groupIndex, groups);
        while (groupIndex < static_cast<int>(groups.size())) {
            Rows.emplace_back(*rowWidths, inMenu, rowWidth, commandIndex, groupIndex, groups);
            tbLayoutRow& row = Rows.back();
            if (row.Width > Width) Width = row.Width;
            const bool endsGroup =
                !row.Segs.empty() && row.Segs.back().End == static_cast<int>(row.Segs.back().Group->Count()) - 1;
            row.Height = RowHeight(inMenu, mainMenu, endsGroup);
            sumOfRows += row.Height;
            if (row.Segs.empty()) break;  // a row that took nothing cannot make progress
        }
        Height = RowsHeight(static_cast<int>(Rows.size()), sumOfRows);
        factor = StepFactor(factor);
        return true;
    } catch (...) {
        ShowMessage("Error layout.layout");
        return false;
    }
}

tbLayouts::tbLayouts(TextMeasurer& canvas, const tbGroups& groups, bool menu, bool mainMenu, MeasureMode mode) {
    const bool once = mode == MeasureMode::Once;
    if (menu) {
        // A: the menu docked as a bar.
        float factor = 1.0f;
        auto bar = std::make_unique<tbLayout>();
        bar->Layout(canvas, groups, factor, false, mainMenu, true);
        HorzLength = VertLength = bar->Width;
        Items.push_back(std::move(bar));
        for (const auto& group : groups) {
            for (tbCommand* c : group->Items) {
                if (c->Edit) {
                    VertLength -= c->Width(canvas, false, false);
                } else {
                    int w = CaptionTextWidth(canvas, ShortcutToText(c->Shortcut));
                    if (w > ShortcutWidth) ShortcutWidth = w;
                }
            }
        }
        // B: the drop-down menu, one command per row, with the shortcut column.
        factor = 99.0f;
        auto dropDown = std::make_unique<tbLayout>();
        dropDown->Layout(canvas, groups, factor, true, mainMenu, false);
        dropDown->Width += ShortcutWidth;
        Items.push_back(std::move(dropDown));
        HorzLength += 7;
        VertLength += 10;
        return;
    }

    int commandCount = 0;
    for (const auto& group : groups) commandCount += static_cast<int>(group->Count());
    CommandWidths widths;
    if (once) widths = MeasureCommands(canvas, groups, false, false);
    float factor = 1.0f;
    int previousWidth = 0;
    int previousHeight = 0;
    const int sum = once ? SumOfWidths(widths) : 0;
    do {
        if (once && !Items.empty()) {
            // Most factors give a candidate that is not narrower than the last one kept; find that
            // out from its extent alone before building its rows.
            int width = 0, height = 0;
            MeasureCandidate(widths, groups, mainMenu, RowWidthFor(sum, factor), width, height);
            if (width >= previousWidth) {
                factor = StepFactor(factor);
                continue;
            }
        }
        auto candidate = std::make_unique<tbLayout>();
        bool ok = once ? candidate->Layout(canvas, groups, factor, false, mainMenu, false, &widths, &widths)
                       : candidate->Layout(canvas, groups, factor, false, mainMenu, false);
        if (!ok) break;
        if (candidate->Width < previousWidth || Items.empty()) {
            if (candidate->Height == previousHeight && !Items.empty()) Items.pop_back();
            previousWidth = candidate->Width;
            previousHeight = candidate->Height;
            Items.push_back(std::move(candidate));
            if (Items.size() == 1) {
                HorzLength = VertLength = Items.front()->Width;
                for (size_t g = 0; g < groups.size(); ++g) {
                    for (size_t i = 0; i < groups[g]->Count(); ++i) {
                        const tbCommand* c = (*groups[g])[i];
                        if (c->Edit) VertLength -= once ? widths[g][i] : c->Width(canvas, false, false);
                    }
                }
            }
        }
    } while (std::trunc(static_cast<double>(factor)) <= commandCount);
    HorzLength += 19;
    VertLength += 22;
}

void BuildLayouts(tbToolbar& toolbar, TextMeasurer& canvas) {
    if (!toolbar.Groups) toolbar.Groups = std::make_unique<tbGroups>();
    toolbar.Layout = nullptr;
    toolbar.Layouts.reset();
    toolbar.Layouts = std::make_unique<tbLayouts>(canvas, *toolbar.Groups, toolbar.Menu, toolbar.MainMenu);
}

}  // namespace kestrel
