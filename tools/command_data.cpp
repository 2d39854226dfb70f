#include "command_data.h"

#include <cctype>
#include <cstdio>

#include "model/byte_stream.h"
#include "model/layout_engine.h"
#include "text_encoding.h"

namespace kestrel::tools {

using nlohmann::ordered_json;

void ReadCommandData(ByteStream& stream, CommandData& data) {
    if (data.hasCatalogue) {
        data.categories.NormalisePictures = false;
        data.categories.LoadFromFile(&stream);
    }
    data.toolbars = ReadToolbarRecordList(stream);
}

void WriteCommandData(ByteStream& stream, const CommandData& data) {
    if (data.hasCatalogue) data.categories.SaveToFile(stream);
    for (const auto& t : data.toolbars) WriteToolbarRecord(stream, t);
    WriteToolbarsEnd(stream);
}

namespace {

ordered_json Text(const std::string& s) { return AnsiToUtf8(s); }

ordered_json PictureJson(size_t cat, size_t cmd, const tbCommand& c, const PictureSaver& saver) {
    if (!c.HasPicture()) return nullptr;
    ordered_json p;
    p["Width"] = c.bmap.Width();
    p["Height"] = c.bmap.Height();
    const std::string name = saver ? saver(cat, cmd, c) : std::string();
    if (!name.empty()) {
        p["File"] = name;
    } else {
        const auto& file = c.bmap.BmpFile();
        p["Data"] = Base64Encode(std::string(file.begin(), file.end()));
    }
    return p;
}

std::string SafeStem(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c)) out += static_cast<char>(c);
        else if (!out.empty() && out.back() != '_') out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.substr(0, 40);
}

}  // namespace

std::string PictureFileName(size_t category, size_t command, const tbCommand& c) {
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "%02zu-%02zu", category, command);
    const std::string stem = SafeStem(c.Command.empty() ? c.Caption : c.Command);
    return std::string(prefix) + (stem.empty() ? "" : "-" + stem) + ".bmp";
}

ordered_json ToJson(const CommandData& data, const PictureSaver& saver) {
    ordered_json out = ordered_json::object();
    if (data.hasCatalogue) {
        ordered_json cats = ordered_json::array();
        for (size_t i = 0; i < data.categories.Count(); ++i) {
            const tbCategory& cat = data.categories[i];
            ordered_json jc;
            jc["Name"] = Text(cat.Name);
            jc["Hidden"] = cat.Hidden;
            ordered_json cmds = ordered_json::array();
            for (size_t k = 0; k < cat.Count(); ++k) {
                const tbCommand& c = cat[k];
                ordered_json j;
                j["Command"] = Text(c.Command);
                j["Caption"] = Text(c.Caption);
                j["Edit"] = c.Edit;
                j["DDArrow"] = c.DDArrow;
                j["DDSelect"] = c.DDSelect;
                j["ShowCaption"] = c.ShowCaption;
                j["ReadOnly"] = c.ReadOnly;
                j["GroupName"] = Text(c.GroupName);
                j["SubToolbar"] = Text(c.SubToolbar);
                j["Toggle"] = c.Toggle;
                j["EditWidth"] = c.EditWidth;
                j["Text"] = Text(c.Text);
                j["Down"] = c.Down;
                j["Hint"] = Text(c.Hint);
                j["Shortcut"] = c.Shortcut;
                j["bmap"] = PictureJson(i, k, c, saver);
                cmds.push_back(std::move(j));
            }
            jc["commands"] = std::move(cmds);
            cats.push_back(std::move(jc));
        }
        out["categories"] = std::move(cats);
    }
    ordered_json bars = ordered_json::array();
    for (const ToolbarRecord& t : data.toolbars) {
        ordered_json j;
        j["Name"] = Text(t.Name);
        j["Menu"] = t.Menu;
        j["Visible"] = t.Visible;
        j["Left"] = t.Left;
        j["Top"] = t.Top;
        j["HiddenMark"] = t.HiddenMark;
        j["CaptionStyle"] = t.CaptionStyle;
        j["DockNo"] = t.DockNo;
        j["MainMenu"] = t.MainMenu;
        j["Unclosable"] = t.Unclosable;
        ordered_json groups = ordered_json::array();
        for (const auto& g : t.Groups) {
            ordered_json captions = ordered_json::array();
            for (const auto& c : g) captions.push_back(Text(c));
            groups.push_back(std::move(captions));
        }
        j["Groups"] = std::move(groups);
        bars.push_back(std::move(j));
    }
    out["toolbars"] = std::move(bars);
    return out;
}

ordered_json LayoutsToJson(const tbToolbars& toolbars) {
    ordered_json bars = ordered_json::array();
    for (const auto& t : toolbars.Items) {
        ordered_json j;
        j["Name"] = Text(t->Name);
        const tbLayouts* layouts = t->Layouts.get();
        j["HorzLength"] = layouts ? layouts->HorzLength : 0;
        j["VertLength"] = layouts ? layouts->VertLength : 0;
        j["ShortcutWidth"] = layouts ? layouts->ShortcutWidth : 0;
        ordered_json candidates = ordered_json::array();
        if (layouts) {
            for (const auto& layout : layouts->Items) {
                ordered_json jl;
                jl["Width"] = layout->Width;
                jl["Height"] = layout->Height;
                ordered_json rows = ordered_json::array();
                for (const tbLayoutRow& row : layout->Rows) {
                    ordered_json jr;
                    jr["Width"] = row.Width;
                    jr["Height"] = row.Height;
                    ordered_json captions = ordered_json::array();
                    for (const tbGroupSeg& seg : row.Segs)
                        for (int i = seg.Start; i <= seg.End; ++i) captions.push_back(Text((*seg.Group)[static_cast<size_t>(i)]->Caption));
                    jr["commands"] = std::move(captions);
                    rows.push_back(std::move(jr));
                }
                jl["rows"] = std::move(rows);
                candidates.push_back(std::move(jl));
            }
        }
        j["candidates"] = std::move(candidates);
        bars.push_back(std::move(j));
    }
    ordered_json out;
    out["toolbars"] = std::move(bars);
    return out;
}

}  // namespace kestrel::tools
