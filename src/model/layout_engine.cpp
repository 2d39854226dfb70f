#include "model/layout_engine.h"

#include <algorithm>
#include <climits>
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

// The room a command takes in a row that holds `used` already: a group that begins inside the
// row has a gap before it.
int PlacedWidth(Scale px, int width, int used, bool opensGroup) { return used != 0 && opensGroup ? width + px(6) : width; }

// A command joins a row that holds something already when at least half of it fits.
bool HalfFits(int rowWidth, int used, int placed) { return 2 * (rowWidth - used) >= placed; }

// Places commands into one row, starting at (commandIndex, groupIndex) and advancing both past the
// last command placed; `place`(group, index, width) is called for each. Returns the row's width.
template <typename Place>
int FillRow(Scale px, const CommandWidths& widths, bool inMenu, int rowWidth, int& commandIndex, int& groupIndex,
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
            w = PlacedWidth(px, w, used, commandIndex == 0);
            if (any && !HalfFits(rowWidth, used, w)) break;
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

int RowHeight(Scale px, bool inMenu, bool mainMenu, bool endsGroup) {
    if (!inMenu && !mainMenu) return px(28);
    return px(mainMenu ? 23 : 19) + (endsGroup ? px(10) : 0);  // room for the separator line
}

int RowsHeight(Scale px, int rowCount, int sumOfRows) { return rowCount == 0 ? px(21) : sumOfRows - px(4); }

int SumOfWidths(Scale px, const CommandWidths& widths) {
    long long sum = 0;
    for (const auto& group : widths) {
        if (!group.empty()) sum += px(6);
        for (int w : group) sum += w;
    }
    return static_cast<int>(sum);
}

int RowWidthFor(int sum, float factor) {
    return static_cast<int>(static_cast<double>(sum) / static_cast<double>(factor));
}

// Half of `w` rounded up, also for a negative width.
int HalfUp(int w) { return w >= 0 ? (w + 1) / 2 : -(-w / 2); }

}  // namespace

// The commands of a toolbar in order, empty groups left out, with what placing them needs.
struct FlatCommands {
    std::vector<int> width;
    std::vector<tbGroupSeg> seg;      // the command's own segment
    std::vector<uint8_t> opensGroup;  // the first command of its group
    std::vector<uint8_t> endsGroup;   // the last command of its group
    // Where no width is below zero, a command after the first one of width above zero in its row
    // takes its width plus the gap before a group it opens, and rows can be measured from sums:
    // placed[k] is that room, sums[k] the room of the commands before k, and nextWide[k] the
    // first command at or after k whose width is above zero (the count when there is none).
    bool widthsNotNegative = true;
    std::vector<int> placed;
    std::vector<long long> sums;  // one more than there are commands
    std::vector<uint32_t> nextWide;
    Scale px;  // of the window the widths were measured for

    FlatCommands(const CommandWidths& widths, const tbGroups& groups, Scale scale) : px(scale) {
        size_t count = 0;
        for (const auto& group : groups) count += group->Count();
        width.reserve(count);
        seg.reserve(count);
        opensGroup.reserve(count);
        endsGroup.reserve(count);
        placed.reserve(count);
        sums.reserve(count + 1);
        sums.push_back(0);
        for (size_t g = 0; g < groups.size(); ++g) {
            const size_t n = groups[g]->Count();
            for (size_t i = 0; i < n; ++i) {
                const int w = widths[g][i];
                width.push_back(w);
                seg.push_back({groups[g].get(), static_cast<int>(i), static_cast<int>(i)});
                opensGroup.push_back(i == 0);
                endsGroup.push_back(i + 1 == n);
                placed.push_back(PlacedWidth(px, w, 1, i == 0));
                sums.push_back(sums.back() + placed.back());
                if (w < 0) widthsNotNegative = false;
            }
        }
        nextWide.resize(count);
        uint32_t next = static_cast<uint32_t>(count);
        for (size_t k = count; k-- > 0;) {
            if (width[k] > 0) next = static_cast<uint32_t>(k);
            nextWide[k] = next;
        }
    }
};

namespace {

// Splits the commands into rows for `rowWidth` by the same rules as FillRow and calls
// `row`(first, end, width) for each row of commands [first, end). `sameFrom` gets the narrowest
// row width that still gives the same rows (<= rowWidth): every command that joined a row still
// has half of itself in room there, and every break stays a break in less room.
template <typename Row>
void SplitRows(const FlatCommands& commands, int rowWidth, int& sameFrom, Row row) {
    sameFrom = INT_MIN;
    const size_t n = commands.width.size();
    size_t k = 0;
    while (k < n) {
        const size_t first = k;
        int used = 0;
        while (k < n) {
            const int w = PlacedWidth(commands.px, commands.width[k], used, commands.opensGroup[k] != 0);
            if (k > first) {
                if (!HalfFits(rowWidth, used, w)) break;
                sameFrom = std::max(sameFrom, used + HalfUp(w));
            }
            used += w;
            ++k;
        }
        row(first, k, used);
    }
}

// The first command k after `first` that does not join a row in which `first` is the first
// command of width above zero, or n past the last command; for commands whose widths are none
// below zero. The room used before k is sums[k] + base, and k joins while twice the room left
// holds its placed width: k is the first where sums[k] + sums[k + 1] (which never falls as k
// grows) passes 2 * (rowWidth - base).
size_t RowEnd(const FlatCommands& c, size_t first, long long rowWidth) {
    const size_t n = c.width.size();
    const long long base = c.width[first] - c.sums[first + 1];
    const long long limit = 2 * (rowWidth - base);
    const auto breaks = [&](size_t k) { return c.sums[k] + c.sums[k + 1] > limit; };
    const size_t from = first + 1;
    if (from >= n || breaks(from)) return from;
    // Gallop out from the start of the row, then halve the last step: short rows cost a step or
    // two, long ones a few more.
    size_t joins = from;
    size_t step = 1;
    size_t end = n;
    while (joins + step < n) {
        if (breaks(joins + step)) {
            end = joins + step;
            break;
        }
        joins += step;
        step *= 2;
    }
    size_t low = joins + 1;
    while (low < end) {
        const size_t middle = low + (end - low) / 2;
        if (breaks(middle)) {
            end = middle;
        } else {
            low = middle + 1;
        }
    }
    return end;
}

// The rows SplitRows finds, found from the sums, for commands whose widths are none below zero
// and a row width not below zero: `row(first, end, used)` for each, until it returns false (then
// false). Commands of width 0 at the start of a row join it and use no room; the first wide one
// takes its width alone (nothing is used before it) and joins when half of it fits, as it always
// does when it is the row's first. The last command that joined a row gives the row's share of
// `sameFrom`: the room before a command plus half of it never falls along a row.
template <class Row>
bool SumRows(const FlatCommands& commands, int rowWidth, int& sameFrom, Row row) {
    long long same = INT_MIN;
    const size_t n = commands.width.size();
    for (size_t first = 0; first < n;) {
        const size_t wide = commands.nextWide[first];
        if (wide == n || (wide > first && !HalfFits(rowWidth, 0, commands.width[wide]))) {
            if (wide - 1 > first) same = std::max(same, 0LL);
            if (!row(first, wide, 0LL)) return false;
            first = wide;
            continue;
        }
        const size_t end = RowEnd(commands, wide, rowWidth);
        const long long base = commands.width[wide] - commands.sums[wide + 1];
        if (end - 1 > wide)
            same = std::max(same, base + commands.sums[end - 1] + HalfUp(commands.placed[end - 1]));
        else if (wide > first)
            same = std::max(same, static_cast<long long>(HalfUp(commands.width[wide])));
        if (!row(first, end, base + commands.sums[end])) return false;
        first = end;
    }
    sameFrom = static_cast<int>(same);
    return true;
}

// Whether SumRows finds the rows of these commands for `rowWidth`.
bool RowsFromSums(const FlatCommands& commands, int rowWidth) { return commands.widthsNotNegative && rowWidth >= 0; }

// Width, height and row count of the candidate for `rowWidth` without filling its rows, and
// `sameFrom` as SplitRows gives it. Where the rows are found from the sums, it stops at the first
// row at least `narrowerThan` wide and returns false: the candidate is not narrower than that.
bool MeasureCandidate(const FlatCommands& commands, bool mainMenu, int rowWidth, int narrowerThan, int& width,
                      int& height, int& sameFrom, int& rows) {
    width = 0;
    int sumOfRows = 0;
    rows = 0;
    const auto row = [&](size_t, size_t end, long long used) {
        if (used > width) width = static_cast<int>(used);
        sumOfRows += RowHeight(commands.px, false, mainMenu, commands.endsGroup[end - 1] != 0);
        ++rows;
        return used < narrowerThan;
    };
    if (RowsFromSums(commands, rowWidth)) {
        if (!SumRows(commands, rowWidth, sameFrom, row)) return false;
    } else {
        SplitRows(commands, rowWidth, sameFrom, row);
    }
    height = RowsHeight(commands.px, rows, sumOfRows);
    return true;
}

}  // namespace

tbLayoutRow::tbLayoutRow(const CommandWidths& widths, bool inMenu, int rowWidth, int& commandIndex, int& groupIndex,
                         const tbGroups& groups, Scale px) {
    try {
        Width = FillRow(px, widths, inMenu, rowWidth, commandIndex, groupIndex, groups, [&](int g, int i, int) {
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

const std::vector<tbLayoutRow>& tbLayout::Rows() const {
    if (commands_) {
        rows_.reserve(static_cast<size_t>(rowCount_));
        ForEachRow([this](const tbGroupSeg* segs, size_t count, int width, int height) {
            tbLayoutRow& row = rows_.emplace_back();
            row.Segs.assign(segs, segs + count);
            row.Width = width;
            row.Height = height;
        });
        commands_.reset();
    }
    return rows_;
}

void tbLayout::ForEachRow(const RowVisitor& row) const {
    if (!commands_) {
        for (const tbLayoutRow& r : rows_) row(r.Segs.data(), r.Segs.size(), r.Width, r.Height);
        return;
    }
    const FlatCommands& commands = *commands_;
    int sameFrom = 0;
    const auto each = [&](size_t first, size_t end, long long used) {
        row(commands.seg.data() + first, end - first, static_cast<int>(used),
            RowHeight(commands.px, false, mainMenu_, commands.endsGroup[end - 1] != 0));
        return true;
    };
    if (RowsFromSums(commands, rowWidth_)) {
        SumRows(commands, rowWidth_, sameFrom, each);
    } else {
        SplitRows(commands, rowWidth_, sameFrom, each);
    }
}

bool tbLayout::Layout(TextMeasurer& canvas, const tbGroups& groups, float& factor, bool inMenu, bool mainMenu,
                      bool docked, const CommandWidths* sumWidths, const CommandWidths* rowWidths) {
    Width = 0;
    Height = 0;
    const Scale px = canvas.Lengths();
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
        const int rowWidth = RowWidthFor(SumOfWidths(px, *sumWidths), factor);
        int groupIndex = 0;
        int commandIndex = 0;
        int sumOfRows = 0;
        SkipEmptyGroups(commandIndex, groupIndex, groups);
        while (groupIndex < static_cast<int>(groups.size())) {
            rows_.emplace_back(*rowWidths, inMenu, rowWidth, commandIndex, groupIndex, groups, px);
            tbLayoutRow& row = rows_.back();
            if (row.Width > Width) Width = row.Width;
            const bool endsGroup =
                !row.Segs.empty() && row.Segs.back().End == static_cast<int>(row.Segs.back().Group->Count()) - 1;
            row.Height = RowHeight(px, inMenu, mainMenu, endsGroup);
            sumOfRows += row.Height;
            if (row.Segs.empty()) break;  // a row that took nothing cannot make progress
        }
        Height = RowsHeight(px, static_cast<int>(rows_.size()), sumOfRows);
        factor = StepFactor(factor);
        return true;
    } catch (...) {
        ShowMessage("Error layout.layout");
        return false;
    }
}

tbLayouts::tbLayouts(TextMeasurer& canvas, const tbGroups& groups, bool menu, bool mainMenu, MeasureMode mode) {
    const bool once = mode == MeasureMode::Once;
    const Scale px = canvas.Lengths();
    if (menu) {
        // A: the menu docked as a bar.
        float factor = 1.0f;
        auto bar = std::make_unique<tbLayout>();
        bar->Layout(canvas, groups, factor, false, mainMenu, true);
        HorzLength = VertLength = bar->Width;
        Items.push_back(std::move(bar));
        bool shortcuts = false;
        for (const auto& group : groups) {
            for (tbCommand* c : group->Items) {
                if (c->Edit) {
                    VertLength -= c->Width(canvas, false, false);
                } else {
                    const std::string key = ShortcutToText(c->Shortcut);
                    shortcuts = shortcuts || !key.empty();
                    int w = CaptionTextWidth(canvas, key);
                    if (w > ShortcutWidth) ShortcutWidth = w;
                }
            }
        }
        // B: the drop-down menu, one command per row, with the shortcut column, which keeps a gap
        // from the widest caption when there are shortcuts.
        factor = 99.0f;
        auto dropDown = std::make_unique<tbLayout>();
        dropDown->Layout(canvas, groups, factor, true, mainMenu, false);
        dropDown->Width += ShortcutWidth + (shortcuts ? px(kShortcutGap) : 0);
        Items.push_back(std::move(dropDown));
        HorzLength += px(7);
        VertLength += px(10);
        return;
    }

    int commandCount = 0;
    for (const auto& group : groups) commandCount += static_cast<int>(group->Count());
    if (once) {
        BuildCandidates(canvas, groups, mainMenu, commandCount);
    } else {
        BuildEveryCandidate(canvas, groups, mainMenu, commandCount);
    }
    HorzLength += px(19);
    VertLength += px(22);
}

// The candidates for factors 1, 1.1, ... up to the command count: a candidate is kept when it is
// narrower than the last one kept, and replaces that one when it is as high.
void tbLayouts::BuildEveryCandidate(TextMeasurer& canvas, const tbGroups& groups, bool mainMenu, int commandCount) {
    float factor = 1.0f;
    int previousWidth = 0;
    int previousHeight = 0;
    do {
        auto candidate = std::make_unique<tbLayout>();
        if (!candidate->Layout(canvas, groups, factor, false, mainMenu, false)) break;
        if (candidate->Width < previousWidth || Items.empty()) {
            if (candidate->Height == previousHeight && !Items.empty()) Items.pop_back();
            previousWidth = candidate->Width;
            previousHeight = candidate->Height;
            Items.push_back(std::move(candidate));
            if (Items.size() == 1) SetLengths(canvas, groups, nullptr);
        }
    } while (std::trunc(static_cast<double>(factor)) <= commandCount);
}

// The same candidates, found from each command measured once: a candidate is measured (its
// extent only) where its row width may give other rows than the one measured last, and only the
// candidates that stay in the set have their rows built.
void tbLayouts::BuildCandidates(TextMeasurer& canvas, const tbGroups& groups, bool mainMenu, int commandCount) {
    const CommandWidths widths = MeasureCommands(canvas, groups, false, false);
    const auto flat = std::make_shared<const FlatCommands>(widths, groups, canvas.Lengths());
    const int sum = SumOfWidths(canvas.Lengths(), widths);
    // Where no width is below zero, no candidate is narrower than its widest command: once one as
    // narrow as that is kept, none after it can be.
    int narrowest = INT_MIN;
    if (flat->widthsNotNegative)
        for (const int w : flat->width) narrowest = std::max(narrowest, w);
    float factor = 1.0f;
    int previousHeight = 0;
    // The row widths [sameFrom, measuredAt] all give the candidate measured last.
    int measuredAt = INT_MIN;
    int sameFrom = INT_MAX;
    do {
        const int rowWidth = RowWidthFor(sum, factor);
        // Where the row width gives the rows measured last, that candidate was kept or was not
        // narrower: this one is not kept either.
        if (!Items.empty() && rowWidth <= measuredAt && rowWidth >= sameFrom) {
            factor = StepFactor(factor);
            continue;
        }
        int width = 0, height = 0, rows = 0;
        const int narrowerThan = Items.empty() ? INT_MAX : Items.back()->Width;
        if (!MeasureCandidate(*flat, mainMenu, rowWidth, narrowerThan, width, height, sameFrom, rows)) {
            // A row as wide as the candidate kept last: not narrower, and not measured to the end,
            // so the next row width is measured whatever it is.
            measuredAt = INT_MIN;
            factor = StepFactor(factor);
            continue;
        }
        measuredAt = rowWidth;
        if (Items.empty() || width < Items.back()->Width) {
            if (!Items.empty() && height == previousHeight) Items.pop_back();
            auto candidate = std::make_unique<tbLayout>();
            candidate->Width = width;
            candidate->Height = height;
            candidate->commands_ = flat;
            candidate->rowWidth_ = rowWidth;
            candidate->rowCount_ = rows;
            candidate->mainMenu_ = mainMenu;
            previousHeight = height;
            Items.push_back(std::move(candidate));
            if (width <= narrowest) break;
        }
        factor = StepFactor(factor);
    } while (std::trunc(static_cast<double>(factor)) <= commandCount);
    SetLengths(canvas, groups, &widths);
}

// The lengths of the bar docked along an edge, from the widest candidate: across a vertical edge
// edit fields are left out.
void tbLayouts::SetLengths(TextMeasurer& canvas, const tbGroups& groups, const CommandWidths* widths) {
    HorzLength = VertLength = Items.front()->Width;
    for (size_t g = 0; g < groups.size(); ++g) {
        for (size_t i = 0; i < groups[g]->Count(); ++i) {
            const tbCommand* c = (*groups[g])[i];
            if (c->Edit) VertLength -= widths ? (*widths)[g][i] : c->Width(canvas, false, false);
        }
    }
}

void BuildLayouts(tbToolbar& toolbar, TextMeasurer& canvas) {
    if (!toolbar.Groups) toolbar.Groups = std::make_unique<tbGroups>();
    toolbar.Layout = nullptr;
    toolbar.Layouts.reset();
    canvas.SetLengths(toolbar.Px);
    toolbar.Layouts = std::make_unique<tbLayouts>(canvas, *toolbar.Groups, toolbar.Menu, toolbar.MainMenu);
}

}  // namespace kestrel
