// The command data of a large program, made in memory for the loading benchmarks: `categories`
// categories of 100 commands each (half with pictures, all with hints, every tenth with a
// shortcut, every seventeenth an edit field), then eleven toolbars: ten of 30 commands and a long
// one of `categories` x 10 commands (1,000 for 10,000 commands).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/byte_stream.h"
#include "model/catalogue.h"
#include "model/toolbar.h"

namespace kestrel::bench {

inline std::vector<uint8_t> MakeLoadData(int categoryCount) {
    tbCategories categories;
    const TBm picture = TBm::FromPixels(16, 16, std::vector<Rgb>(16 * 16, 0x3070C0));
    std::vector<tbCommand*> all;
    for (int k = 0; k < categoryCount; ++k) {
        tbCategory& category = categories.Add("Category " + std::to_string(k));
        for (int i = 0; i < 100; ++i) {
            tbCommand& c = category.Add();
            c.Command = "Cmd" + std::to_string(k) + "_" + std::to_string(i);
            c.Caption = "Command &" + std::to_string(k * 100 + i);
            c.Hint = "Does what command " + std::to_string(k * 100 + i) + " does";
            c.Shortcut = i % 10 == 0 ? static_cast<uint16_t>(0x4000 | ('A' + i / 10)) : 0;
            c.ShowCaption = i % 3 == 0;
            c.Edit = i % 17 == 0;
            if (i % 2 == 0) c.bmap = picture;
            all.push_back(&c);
        }
    }
    tbToolbars toolbars(&categories);
    const auto add = [&](const std::string& name, size_t first, size_t count) {
        auto t = std::make_unique<tbToolbar>();
        t->Name = name;
        t->CaptionStyle = 2;
        t->Visible = true;
        t->Groups = std::make_unique<tbGroups>();
        for (size_t i = 0; i < count; ++i) {
            if (i % 6 == 0) t->Groups->push_back(std::make_unique<tbGroup>());
            t->Groups->back()->Items.push_back(all[(first + i * 7) % all.size()]);
        }
        toolbars.Add(std::move(t));
    };
    for (int t = 0; t < 10; ++t) add("Bar " + std::to_string(t), static_cast<size_t>(t) * all.size() / 20, 30);
    add("Long", 3, static_cast<size_t>(categoryCount) * 10);
    MemoryStream out;
    categories.WriteData(out);
    toolbars.WriteData(out);
    return out.Bytes();
}

}  // namespace kestrel::bench
