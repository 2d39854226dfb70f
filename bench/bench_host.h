// What the window benchmarks share: the run around each (the drawing objects and the framework
// made before it and freed after it, the short form for ctest), and the 30-command toolbar most of
// them measure.
#pragma once

#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/library.h"
#include "model/toolbar.h"
#include "toolbar/painting.h"

namespace kestrel::bench {

// Runs `body(quick)` between making and freeing the drawing objects, with the framework
// connected; `quick` when the first argument is --quick. Returns what the body returns.
inline int Run(int argc, char** argv, const std::function<int(bool quick)>& body) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    Library lib(GetModuleHandleA(nullptr));
    return body(quick);
}

// A floating toolbar "Bench" at (20, 20) of `count` new commands of `category` in groups of
// `groupSize`: each with a grey picture, a caption with a mnemonic and a hint, every third with
// its caption shown; `dress` adds to each command (its index given).
inline std::unique_ptr<tbToolbar> BenchToolbar(tbCategory& category, int count, int groupSize,
                                               const std::function<void(tbCommand&, int)>& dress = {}) {
    const TBm picture = TBm::FromPixels(32, 16, std::vector<Rgb>(32 * 16, 0x808080));
    auto toolbar = std::make_unique<tbToolbar>();
    toolbar->Name = "Bench";
    toolbar->Left = 20;
    toolbar->Top = 20;
    toolbar->Visible = true;
    toolbar->Groups = std::make_unique<tbGroups>();
    for (int i = 0; i < count; ++i) {
        if (i % groupSize == 0) toolbar->Groups->push_back(std::make_unique<tbGroup>());
        tbCommand& c = category.Add();
        c.Command = "Cmd" + std::to_string(i);
        c.Caption = "Command &" + std::to_string(i);
        c.Hint = "Hint of command " + std::to_string(i);
        c.ShowCaption = i % 3 == 0;
        c.bmap = picture;
        if (dress) dress(c, i);
        toolbar->Groups->back()->Items.push_back(&c);
    }
    return toolbar;
}

}  // namespace kestrel::bench
