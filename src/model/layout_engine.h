// Candidate layouts of a toolbar: from all commands in one row down to many short rows.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/canvas.h"
#include "model/toolbar.h"

namespace kestrel {

// A run of consecutive commands of one group placed in a row (inclusive indexes).
struct tbGroupSeg {
    tbGroup* Group = nullptr;  // not owned
    int Start = 0;
    int End = 0;
};

// Command widths of a toolbar's groups for one style, measured once: [group][index].
using CommandWidths = std::vector<std::vector<int>>;
CommandWidths MeasureCommands(TextMeasurer& canvas, const tbGroups& groups, bool inMenu, bool docked);

class tbLayoutRow {
public:
    std::vector<tbGroupSeg> Segs;  // left to right
    int Width = 0;
    int Height = 0;

    // Fills the row starting at command `commandIndex` of group `groupIndex` and advances both
    // past the last command placed. `widths` are the commands' widths for (inMenu, not docked).
    // Lengths between commands are drawn at `px`.
    tbLayoutRow(const CommandWidths& widths, bool inMenu, int rowWidth, int& commandIndex, int& groupIndex,
                const tbGroups& groups, Scale px = Scale());
    tbLayoutRow() = default;
};

// The commands of a toolbar in order as they were measured; what a candidate's rows are filled
// from when they are first needed.
struct FlatCommands;

class tbLayout {
public:
    int Width = 0;
    int Height = 0;

    // Top to bottom. The candidates the engine keeps are measured at once and have their rows
    // filled on first use here, from the commands and widths as they were when measured.
    const std::vector<tbLayoutRow>& Rows() const;
    // The same rows one after the other, without keeping those not filled yet: `row` gets each
    // row's segments (left to right, `count` of them at `segs`, good for the call), width and height.
    using RowVisitor = std::function<void(const tbGroupSeg* segs, size_t count, int width, int height)>;
    void ForEachRow(const RowVisitor& row) const;

    // Fills this empty candidate and steps `factor`; false (after showing "Error layout.layout")
    // when it failed. Widths are measured with `canvas` unless `widths` hands them over: `sumWidths`
    // for (inMenu, docked) and `rowWidths` for (inMenu, not docked).
    bool Layout(TextMeasurer& canvas, const tbGroups& groups, float& factor, bool inMenu, bool mainMenu, bool docked,
                const CommandWidths* sumWidths = nullptr, const CommandWidths* rowWidths = nullptr);

private:
    friend class tbLayouts;

    mutable std::vector<tbLayoutRow> rows_;
    // Until the rows are filled: what they are filled from.
    mutable std::shared_ptr<const FlatCommands> commands_;
    int rowWidth_ = 0;
    int rowCount_ = 0;
    bool mainMenu_ = false;
};

// How widths are found while candidates are built.
enum class MeasureMode {
    Once,         // each command measured once per style and the widths reused by every candidate
    PerCandidate  // measured anew for every candidate (the straightforward form; for comparison)
};

// The space a drop-down menu keeps between its widest caption and its shortcut column, when it
// has shortcuts.
constexpr int kShortcutGap = 12;

class tbLayouts {
public:
    std::vector<std::unique_ptr<tbLayout>> Items;  // widest first; owned
    int HorzLength = 0;
    int VertLength = 0;
    int ShortcutWidth = 0;

    // Builds the whole candidate set for a toolbar with these groups and kind.
    tbLayouts(TextMeasurer& canvas, const tbGroups& groups, bool menu, bool mainMenu,
              MeasureMode mode = MeasureMode::Once);

    size_t Count() const { return Items.size(); }
    tbLayout& operator[](size_t i) const { return *Items[i]; }

private:
    void BuildEveryCandidate(TextMeasurer& canvas, const tbGroups& groups, bool mainMenu, int commandCount);
    void BuildCandidates(TextMeasurer& canvas, const tbGroups& groups, bool mainMenu, int commandCount);
    void SetLengths(TextMeasurer& canvas, const tbGroups& groups, const CommandWidths* widths);
};

// The factor after `factor` in the candidate sequence, with its 32-bit rounding.
float StepFactor(float factor);

// Rebuilds a toolbar's candidates from its groups and kind (an empty group list when it has none).
void BuildLayouts(tbToolbar& toolbar, TextMeasurer& canvas);

}  // namespace kestrel
