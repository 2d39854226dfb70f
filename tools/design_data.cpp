/*
 * Loads command data, passes it to a toolbar manager in binary form and later merges the manager's
 * output with what was read. The constructor fills stored_ from either form and encodes it as
 * managerData_. Remember then ties the manager's live objects to the stored records by position,
 * and must run before Edited, Changed or Save can recognise anything as unchanged. Those three go
 * through Merge, which puts back the stored picture or toolbar record wherever the manager's
 * version still equals the one it loaded. Save finally writes binary data directly, or passes JSON
 * to WriteJson.
 */
#include "design_data.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <sys/stat.h>

#include "json_import.h"
#include "json_rewrite.h"
#include "model/file_io.h"
#include "model/toolbar_records.h"

namespace kestrel::tools {

namespace fs = std::filesystem;

namespace {

// Puts the file's path in front of the message, so that errors from the parsers below also say
// which file they concern.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) { throw std::runtime_error(path + ": " + what); }

// The manager's objects and the records written from them come in the same order: a mismatch is a
// fault of this program, not of the file.
void RequireSameShape(const CommandData& data, const tbCategories& categories, size_t toolbars, const char* what) {
    // Remember and Merge use the same indices on both sides, which is valid only when all the
    // counts agree. The loop tests same before each step, so it does not index into categories
    // whose number already differs.
    bool same = data.categories.Count() == categories.Count() && data.toolbars.size() == toolbars;
    for (size_t i = 0; same && i < categories.Count(); ++i) same = data.categories[i].Count() == categories[i].Count();
    if (!same) throw std::logic_error(std::string(what) + " do not match the manager's catalogue and toolbars");
}

// A file that exists and may not be written to (on Windows: it has the read-only attribute).
bool IsReadOnly(const std::string& path) {
    // Only the owner's write bit is examined. If stat fails, as for a file that has been removed,
    // the answer is false and saving goes ahead.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

// Sends the toolbars through the manager's own writer and reads them back, so that the result can
// be compared directly with the records Merge reads from the manager's output.
std::vector<ToolbarRecord> RecordsOf(tbToolbars& toolbars) {
    MemoryStream stream;
    toolbars.SaveToStream(stream);
    stream.Seek(0);
    return ReadToolbarRecordList(stream);
}

}  // namespace

DesignFile::DesignFile(std::string path, std::string pictures) : path_(std::move(path)), pictures_(std::move(pictures)) {
    // For "data/app.json" the folder is "data". For a bare "app.json" it is empty, and picture
    // names are then relative to the working directory.
    if (pictures_.empty()) pictures_ = fs::path(path_).parent_path().string();
    const std::vector<uint8_t> bytes = ReadWholeFile(path_);
    if (bytes.empty()) Refuse(path_, "the file is empty");
    form_ = DetectDataForm(bytes);
    if (form_ == DataForm::Json) ReadJson(bytes);
    else ReadBinary(bytes);
    // The manager gets a fresh encoding of stored_ and not the bytes of the file, for binary files
    // too. Changed encodes with the same function, so its comparison sees differences in the data
    // and not in how the file happened to be encoded.
    MemoryStream data;
    WriteCommandData(data, stored_);
    managerData_ = data.Bytes();
}

void DesignFile::ReadBinary(const std::vector<uint8_t>& bytes) {
    stored_.hasCatalogue = true;
    try {
        ReadWholeCommandData(bytes, stored_);
    } catch (const std::runtime_error& e) {
        Refuse(path_, e.what());
    }
}

void DesignFile::ReadJson(const std::vector<uint8_t>& bytes) {
    // The text is kept because WriteJson writes the edits into it.
    text_.assign(bytes.begin(), bytes.end());
    const fs::path folder = fs::path(pictures_);
    // Strings in JSON are UTF-8, so the name is converted with u8path and not read in the
    // platform's narrow encoding.
    const PictureLoader loader = [&](const std::string& name) { return ReadWholeFile((folder / fs::u8path(name)).string()); };
    nlohmann::json doc;
    // This catches std::exception, wider than in ReadBinary, because the JSON library's errors do
    // not derive from std::runtime_error.
    try {
        doc = ParseJsonText(text_);
        FromJson(doc, loader, stored_);
    } catch (const std::exception& e) {
        Refuse(path_, e.what());
    }
    if (!stored_.hasCatalogue)
        Refuse(path_, "$: there is no \"categories\": toolbar records alone are an arrangement, not command data");
    // FromJson took every element in order, so places in the document are places in the data.
    const auto& cats = doc.at("categories");
    for (size_t i = 0; i < cats.size(); ++i) {
        if (!cats[i].contains("commands")) continue;
        const auto& cmds = cats[i].at("commands");
        for (size_t k = 0; k < cmds.size(); ++k) {
            // The conditional yields a temporary, which the const reference keeps alive until the
            // end of this pass. A missing bmap becomes null and fails the is_object test.
            const auto& bmap = cmds[k].contains("bmap") ? cmds[k].at("bmap") : nlohmann::json();
            // Embedded pictures get no entry, and Remember turns that absence into an empty file
            // name.
            if (bmap.is_object() && bmap.contains("File")) storedFiles_[{i, k}] = bmap.at("File").get<std::string>();
        }
    }
}

void DesignFile::Remember(const tbCategories& categories, tbToolbars& toolbars) {
    RequireSameShape(stored_, categories, toolbars.Count(), "the records read");
    origins_.clear();
    commandOrigins_.clear();
    for (size_t i = 0; i < categories.Count(); ++i) {
        for (size_t k = 0; k < categories[i].Count(); ++k) {
            const tbCommand& stored = stored_.categories[i][k];
            if (!stored.HasPicture()) continue;
            const auto file = storedFiles_.find({i, k});
            origins_.push_back({categories[i][k].bmap, stored.bmap, file == storedFiles_.end() ? "" : file->second});
            // An index is stored and not a pointer, since origins_ may move its elements as it
            // grows.
            commandOrigins_[&categories[i][k]] = origins_.size() - 1;
        }
    }
    // This is the baseline for Merge, so it has to be taken before the user edits anything.
    loaded_ = RecordsOf(toolbars);
    toolbarOrigins_.clear();
    for (size_t j = 0; j < toolbars.Count(); ++j) toolbarOrigins_[&toolbars[j]] = j;
}

// Returns null when the picture matches nothing from the file, that is, when it is new. A result
// points into origins_ and is valid until Remember runs again. The live command serves only as a
// lookup key and is not dereferenced.
const DesignFile::PictureOrigin* DesignFile::OriginOf(const tbCommand* live, const TBm& picture) const {
    // The command's own picture first: another command's may look the same and be another file.
    const auto own = commandOrigins_.find(live);
    if (own != commandOrigins_.end()) {
        const PictureOrigin& o = origins_[own->second];
        // Either form counts as unchanged: the picture as the manager loaded it, or the one the
        // file holds.
        if (picture == o.loaded || picture == o.stored) return &o;
    }
    // A picture copied from another command, or loaded again from the file it came from.
    for (const PictureOrigin& o : origins_)
        if (picture == o.loaded || picture == o.stored) return &o;
    return nullptr;
}

CommandData DesignFile::Merge(ByteStream& written, const tbCategories& categories, const tbToolbars& toolbars,
                              PictureFiles* files) const {
    CommandData data;
    // Switched off before the read, so that pictures are compared and kept as the manager wrote
    // them.
    data.categories.NormalisePictures = false;
    ReadCommandData(written, data);
    RequireSameShape(data, categories, toolbars.Count(), "the records written");
    for (size_t i = 0; i < categories.Count(); ++i) {
        for (size_t k = 0; k < categories[i].Count(); ++k) {
            tbCommand& c = data.categories[i][k];
            if (!c.HasPicture()) continue;
            const PictureOrigin* origin = OriginOf(&categories[i][k], c.bmap);
            if (!origin) continue;
            c.bmap = origin->stored;
            // An empty name and a missing entry mean different things to WriteJson: the first
            // embeds the picture, the second has a new file made for it.
            if (files) (*files)[{i, k}] = origin->file;
        }
    }
    for (size_t j = 0; j < toolbars.Count(); ++j) {
        // The origin is looked up by object, not by position. If the toolbar read as number 1 now
        // stands at j = 0, record 0 is compared with loaded_[1] and, when equal, replaced by
        // stored_.toolbars[1].
        const auto origin = toolbarOrigins_.find(&toolbars[j]);
        if (origin != toolbarOrigins_.end() && data.toolbars[j] == loaded_[origin->second])
            data.toolbars[j] = stored_.toolbars[origin->second];
    }
    return data;
}

CommandData DesignFile::Edited(ByteStream& written, const tbCategories& categories, const tbToolbars& toolbars) const {
    return Merge(written, categories, toolbars, nullptr);
}

// Merge reads from the stream, so a caller that goes on to Save must rewind it or have the manager
// write again.
bool DesignFile::Changed(ByteStream& written, const tbCategories& categories, const tbToolbars& toolbars) const {
    MemoryStream edited;
    WriteCommandData(edited, Merge(written, categories, toolbars, nullptr));
    return edited.Bytes() != managerData_;
}

void DesignFile::Save(ByteStream& written, const tbCategories& categories, const tbToolbars& toolbars) const {
    // Replacing the file by renaming another over it would pass its read-only mark by (and lose it).
    if (IsReadOnly(path_)) Refuse(path_, "the file is read-only: nothing was written");
    PictureFiles files;
    const CommandData data = Merge(written, categories, toolbars, &files);
    if (form_ == DataForm::Json) {
        WriteJson(data, files);
        return;
    }
    // The whole encoding is finished in memory before the file is touched, so a failure while
    // encoding leaves the file as it was.
    MemoryStream out;
    WriteCommandData(out, data);
    WriteFileAtomically(path_, out.Bytes());
}

void DesignFile::WriteJson(const CommandData& data, const PictureFiles& files) const {
    const fs::path folder = fs::path(pictures_);
    std::set<std::string> taken;
    // Names still in use are reserved even if their files are missing from the folder, so a new
    // picture cannot take one over.
    for (const auto& f : files) taken.insert(f.second);
    std::vector<std::string> made;  // new picture files, removed again when the whole fails
    const auto unused = [&](const std::string& name) {
        // Relies on the name ending in a four-character extension. If "a.bmp" is taken, the loop
        // tries "a-2.bmp", then "a-3.bmp", until neither the set nor the folder has the name.
        const std::string stem = name.substr(0, name.size() - 4);  // without ".bmp"
        std::string candidate = name;
        std::error_code ignored;
        for (int n = 2; taken.count(candidate) || fs::exists(folder / fs::u8path(candidate), ignored); ++n)
            candidate = stem + "-" + std::to_string(n) + ".bmp";
        return candidate;
    };
    const PictureSaver saver = [&](size_t cat, size_t cmd, const tbCommand& c) {
        const auto known = files.find({cat, cmd});
        if (known != files.end()) return known->second;
        const std::string name = unused(PictureFileName(cat, cmd, c));
        const std::string file = (folder / fs::u8path(name)).string();
        WriteFileAtomically(file, c.bmap.BmpFile());
        // Noted only after the write succeeded, so the clean-up below removes just the files that
        // this call created.
        made.push_back(file);
        taken.insert(name);
        return name;
    };
    try {
        // The saver runs inside ToJson, so new picture files exist before the document that names
        // them replaces the old one.
        const std::string text = RewriteCommandJson(text_, ToJson(data, saver));
        WriteFileAtomically(path_, std::vector<uint8_t>(text.begin(), text.end()));
    } catch (...) {
        // The result of remove is ignored so that a failed clean-up does not hide the original
        // error, which is thrown on unchanged.
        for (const std::string& file : made) std::remove(file.c_str());
        throw;
    }
}

}  // namespace kestrel::tools
