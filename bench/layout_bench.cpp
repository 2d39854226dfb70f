// Candidate-layout building with widths measured once per toolbar against the straightforward
// form that measures every command anew for every candidate. Text is measured with GDI, where the
// cost is. Both forms must give identical layouts; the program fails when they do not.
//
//   layout_bench [--quick]      --quick: 30 and 100 commands only, fewer repetitions
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/layout_engine.h"
#include "model/win/gdi_canvas.h"
#include "platform/gdi.h"

using namespace kestrel;

namespace {

// A toolbar of `count` commands in groups of five: picture buttons, some with captions, a few
// edit fields with drop-down arrows.
struct Fixture {
    tbCategories categories;
    tbGroups groups;

    explicit Fixture(int count) {
        tbCategory& cat = categories.Add("Bench");
        const TBm picture = TBm::FromPixels(32, 16, std::vector<Rgb>(32 * 16, 0xC0C0C0));
        for (int i = 0; i < count; ++i) {
            if (i % 5 == 0) groups.push_back(std::make_unique<tbGroup>());
            tbCommand& c = cat.Add();
            c.Caption = "Command &" + std::to_string(i) + (i % 3 ? " with a longer caption" : "");
            c.ShowCaption = i % 2 == 0;
            c.bmap = i % 4 ? picture : TBm::NoPicture();
            c.Edit = i % 11 == 0;
            c.DDArrow = i % 7 == 0;
            groups.back()->Items.push_back(&c);
        }
    }
};

bool SameLayouts(const tbLayouts& a, const tbLayouts& b) {
    if (a.Count() != b.Count() || a.HorzLength != b.HorzLength || a.VertLength != b.VertLength ||
        a.ShortcutWidth != b.ShortcutWidth)
        return false;
    for (size_t i = 0; i < a.Count(); ++i) {
        const tbLayout& x = a[i];
        const tbLayout& y = b[i];
        if (x.Width != y.Width || x.Height != y.Height || x.Rows().size() != y.Rows().size()) return false;
        for (size_t r = 0; r < x.Rows().size(); ++r) {
            const tbLayoutRow& p = x.Rows()[r];
            const tbLayoutRow& q = y.Rows()[r];
            if (p.Width != q.Width || p.Height != q.Height || p.Segs.size() != q.Segs.size()) return false;
            for (size_t s = 0; s < p.Segs.size(); ++s)
                if (p.Segs[s].Group != q.Segs[s].Group || p.Segs[s].Start != q.Segs[s].Start ||
                    p.Segs[s].End != q.Segs[s].End)
                    return false;
        }
    }
    return true;
}

// Seconds per build, repeated until at least `minSeconds` have passed.
double TimeBuild(TextMeasurer& canvas, const tbGroups& groups, MeasureMode mode, double minSeconds) {
    using Clock = std::chrono::steady_clock;
    int runs = 0;
    const auto start = Clock::now();
    double elapsed = 0;
    do {
        tbLayouts layouts(canvas, groups, false, false, mode);
        ++runs;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    } while (elapsed < minSeconds);
    return elapsed / runs;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    platform::MemoryDC dc;
    platform::SelectGuard font(dc.get(), GetStockObject(DEFAULT_GUI_FONT));
    GdiTextMeasurer canvas(dc.get());

    std::vector<int> sizes = {30, 100};
    if (!quick) sizes.push_back(1000);
    const double minSeconds = quick ? 0.05 : 0.5;
    bool ok = true;
    double ratioAt100 = 0;
    std::printf("%-10s %-12s %14s %14s %10s\n", "commands", "candidates", "once (ms)", "anew (ms)", "ratio");
    for (int n : sizes) {
        Fixture f(n);
        tbLayouts once(canvas, f.groups, false, false, MeasureMode::Once);
        tbLayouts anew(canvas, f.groups, false, false, MeasureMode::PerCandidate);
        const bool same = SameLayouts(once, anew);
        ok = ok && same;
        const double tOnce = TimeBuild(canvas, f.groups, MeasureMode::Once, minSeconds);
        const double tAnew = TimeBuild(canvas, f.groups, MeasureMode::PerCandidate, minSeconds);
        const double ratio = tAnew / tOnce;
        if (n == 100) ratioAt100 = ratio;
        std::printf("%-10d %-12zu %14.3f %14.3f %9.1fx%s\n", n, once.Count(), tOnce * 1e3, tAnew * 1e3, ratio,
                    same ? "" : "  LAYOUTS DIFFER");
    }
    std::printf("goal: at least 20x at 100 commands with identical layouts: %s (%.1fx)\n",
                ok && ratioAt100 >= 20 ? "met" : "NOT met", ratioAt100);
    return ok ? 0 : 1;
}
