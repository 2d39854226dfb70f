#include "command_data.h"

#include <cctype>
#include <stdexcept>

#include "model/byte_stream.h"
#include "model/layout_engine.h"
#include "text_encoding.h"

namespace kestrel::tools {

using nlohmann::json;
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
    if (saver) {
        p["File"] = saver(cat, cmd, c);
    } else {
        const auto& file = c.bmap.BmpFile();
        p["Data"] = Base64Encode(std::string(file.begin(), file.end()));
    }
    return p;
}

// Reads typed values out of a JSON object and names the path of whatever is wrong.
class Reader {
public:
    Reader(const json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) Fail("", "an object");
    }

    void Keys(std::initializer_list<const char*> allowed) const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known = known || it.key() == k;
            if (!known) throw std::runtime_error(path_ + ": unknown key \"" + it.key() + "\"");
        }
    }
    bool Has(const char* key) const { return object_.contains(key); }
    const json& At(const char* key) const { return object_.at(key); }

    void Bool(const char* key, bool& out) const {
        if (!Has(key)) return;
        if (!At(key).is_boolean()) Fail(key, "true or false");
        out = At(key).get<bool>();
    }
    template <typename Int>
    void Number(const char* key, Int& out, long long lo, long long hi) const {
        if (!Has(key)) return;
        if (!At(key).is_number_integer()) Fail(key, "a whole number");
        long long v = At(key).get<long long>();
        if (v < lo || v > hi) Fail(key, "a number from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = static_cast<Int>(v);
    }
    void String(const char* key, std::string& out) const {
        if (!Has(key)) return;
        if (!At(key).is_string()) Fail(key, "a string");
        try {
            out = Utf8ToAnsi(At(key).get<std::string>());
        } catch (const std::exception& e) {
            throw std::runtime_error(path_ + "." + key + ": " + e.what());
        }
    }
    const json& Array(const char* key) const {
        static const json kEmpty = json::array();
        if (!Has(key)) return kEmpty;
        if (!At(key).is_array()) Fail(key, "an array");
        return At(key);
    }
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw std::runtime_error(path_ + (key.empty() ? "" : "." + key) + ": expected " + what);
    }
    const std::string& Path() const { return path_; }

private:
    const json& object_;
    std::string path_;
};

TBm PictureFromJson(const json& value, const std::string& path, const PictureLoader& loader) {
    if (value.is_null()) return TBm::NoPicture();
    Reader r(value, path);
    r.Keys({"Width", "Height", "File", "Data"});
    std::vector<uint8_t> bytes;
    if (r.Has("File") == r.Has("Data")) throw std::runtime_error(path + ": expected exactly one of \"File\" and \"Data\"");
    if (r.Has("File")) {
        std::string name;
        r.String("File", name);
        if (!IsPlainFileName(name)) throw std::runtime_error(path + ".File: \"" + name + "\" is not a plain file name");
        if (!loader) throw std::runtime_error(path + ".File: no pictures folder");
        bytes = loader(name);
    } else {
        if (!r.At("Data").is_string()) r.Fail("Data", "a base64 string");
        try {
            std::string raw = Base64Decode(r.At("Data").get<std::string>());
            bytes.assign(raw.begin(), raw.end());
        } catch (const std::exception& e) {
            throw std::runtime_error(path + ".Data: " + e.what());
        }
    }
    TBm picture;
    try {
        picture = TBm::FromBmpFile(std::move(bytes));
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    int width = picture.Width(), height = picture.Height();
    r.Number("Width", width, 0, TBm::kMaxPixels);
    r.Number("Height", height, 0, TBm::kMaxPixels);
    if (width != picture.Width() || height != picture.Height())
        throw std::runtime_error(path + ": Width and Height do not match the picture (" + std::to_string(picture.Width()) +
                                 " x " + std::to_string(picture.Height()) + ")");
    if (picture.Width() <= 1) throw std::runtime_error(path + ": a picture 1 pixel wide is written as null");
    return picture;
}

}  // namespace

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find_first_of("/\\:") != std::string::npos) return false;
    // Windows opens a device, not a file, for these names whatever the extension.
    std::string stem = name.substr(0, name.find('.'));
    for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* d : kDevices)
        if (stem == d) return false;
    if (stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '1' &&
        stem[3] <= '9')
        return false;
    return true;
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

void FromJson(const json& doc, const PictureLoader& loader, CommandData& data) {
    Reader top(doc, "$");
    top.Keys({"categories", "toolbars"});
    data.hasCatalogue = top.Has("categories");
    const json& cats = top.Array("categories");
    for (size_t i = 0; i < cats.size(); ++i) {
        Reader rc(cats[i], "$.categories[" + std::to_string(i) + "]");
        rc.Keys({"Name", "Hidden", "commands"});
        tbCategory& cat = data.categories.Add("");
        rc.String("Name", cat.Name);
        rc.Bool("Hidden", cat.Hidden);
        const json& cmds = rc.Array("commands");
        for (size_t k = 0; k < cmds.size(); ++k) {
            Reader r(cmds[k], rc.Path() + ".commands[" + std::to_string(k) + "]");
            r.Keys({"Command", "Caption", "Edit", "DDArrow", "DDSelect", "ShowCaption", "ReadOnly", "GroupName",
                    "SubToolbar", "Toggle", "EditWidth", "Text", "Down", "Hint", "Shortcut", "bmap"});
            tbCommand& c = cat.Add();
            r.String("Command", c.Command);
            r.String("Caption", c.Caption);
            r.Bool("Edit", c.Edit);
            r.Bool("DDArrow", c.DDArrow);
            r.Bool("DDSelect", c.DDSelect);
            r.Bool("ShowCaption", c.ShowCaption);
            r.Bool("ReadOnly", c.ReadOnly);
            r.String("GroupName", c.GroupName);
            r.String("SubToolbar", c.SubToolbar);
            r.Bool("Toggle", c.Toggle);
            r.Number("EditWidth", c.EditWidth, 0, 0xFFFF);
            r.String("Text", c.Text);
            r.Bool("Down", c.Down);
            r.String("Hint", c.Hint);
            r.Number("Shortcut", c.Shortcut, 0, 0xFFFF);
            if (r.Has("bmap")) c.bmap = PictureFromJson(r.At("bmap"), r.Path() + ".bmap", loader);
        }
    }
    const json& bars = top.Array("toolbars");
    for (size_t i = 0; i < bars.size(); ++i) {
        Reader r(bars[i], "$.toolbars[" + std::to_string(i) + "]");
        r.Keys({"Name", "Menu", "Visible", "Left", "Top", "HiddenMark", "CaptionStyle", "DockNo", "MainMenu",
                "Unclosable", "Groups"});
        ToolbarRecord t;
        r.String("Name", t.Name);
        r.Bool("Menu", t.Menu);
        r.Bool("Visible", t.Visible);
        r.Number("Left", t.Left, INT32_MIN, INT32_MAX);
        r.Number("Top", t.Top, INT32_MIN, INT32_MAX);
        r.Bool("HiddenMark", t.HiddenMark);
        r.Number("CaptionStyle", t.CaptionStyle, 0, 255);
        r.Number("DockNo", t.DockNo, INT32_MIN, INT32_MAX);
        r.Bool("MainMenu", t.MainMenu);
        r.Bool("Unclosable", t.Unclosable);
        const json& groups = r.Array("Groups");
        for (size_t g = 0; g < groups.size(); ++g) {
            const std::string gp = r.Path() + ".Groups[" + std::to_string(g) + "]";
            if (!groups[g].is_array()) throw std::runtime_error(gp + ": expected an array of captions");
            t.Groups.emplace_back();
            for (size_t k = 0; k < groups[g].size(); ++k) {
                const json& caption = groups[g][k];
                if (!caption.is_string()) throw std::runtime_error(gp + "[" + std::to_string(k) + "]: expected a string");
                try {
                    t.Groups.back().push_back(Utf8ToAnsi(caption.get<std::string>()));
                } catch (const std::exception& e) {
                    throw std::runtime_error(gp + "[" + std::to_string(k) + "]: " + e.what());
                }
            }
        }
        data.toolbars.push_back(std::move(t));
    }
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
