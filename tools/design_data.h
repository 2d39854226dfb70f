// Command data opened for editing in a toolbar manager and written back in the form it was read
// in (the design-time host tbdesign). What the user did not change is written as it was read: the
// manager adds a disabled half to square pictures when it reads them and keeps a toolbar's commands
// rather than the captions stored, so pictures and toolbars left alone are taken from the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "command_data.h"
#include "model/byte_stream.h"

namespace kestrel::tools {

class DesignFile {
public:
    // Reads command data whole: binary as `tbdata from-json` writes it (a catalogue, then toolbar
    // records up to the end mark at the end of the file), or JSON as `tbdata to-json` writes it,
    // whose "File" pictures are looked up in `pictures` (by default the JSON file's folder).
    // Raises std::runtime_error ("FILE: what is wrong") when the file cannot be read, is empty, is
    // cut short or damaged, has anything after its end mark, has a JSON mistake (named by its JSON
    // path) or holds toolbar records without a catalogue.
    explicit DesignFile(std::string path, std::string pictures = {});

    const std::string& Path() const { return path_; }
    DataForm Form() const { return form_; }
    // The binary form for the manager to read (TToolbarManager::ReadData).
    const std::vector<uint8_t>& ManagerData() const { return managerData_; }

    // Notes which of the manager's commands and toolbars came from which records. Called once,
    // right after the manager read ManagerData() into `categories` and `toolbars`, before any
    // toolbar has a window.
    void Remember(const tbCategories& categories, tbToolbars& toolbars);

    // What the manager wrote into `written` after editing (TToolbarManager::WriteData; read from
    // the stream's position), with every picture and toolbar record the user left alone as it was
    // read. `categories` and `toolbars` are what the manager wrote from.
    CommandData Edited(ByteStream& written, const tbCategories& categories, const tbToolbars& toolbars) const;

    // True when Edited(...) differs from the data as read: there is something to save.
    bool Changed(ByteStream& written, const tbCategories& categories, const tbToolbars& toolbars) const;

    // Replaces the file with Edited(...) in the form it was read, through a temporary file beside
    // it. JSON is written into the text it was read from (RewriteCommandJson: what was left alone
    // keeps its text, defaults stay left out) and keeps the picture files it named for the
    // pictures left alone; any other picture is written as a new file in the pictures folder
    // first. A read-only file is refused before anything is written. On failure raises
    // std::runtime_error; the file is then as it was and no new picture file is left behind.
    void Save(ByteStream& written, const tbCategories& categories, const tbToolbars& toolbars) const;

private:
    // A picture as the file had it.
    struct PictureOrigin {
        TBm loaded;        // as the manager read it
        TBm stored;        // as the file holds it
        std::string file;  // JSON: the "File" name it was read from; empty when embedded
    };
    // Per picture of the data (category, command): the file name to write in JSON; empty to embed.
    using PictureFiles = std::map<std::pair<size_t, size_t>, std::string>;

    void ReadBinary(const std::vector<uint8_t>& bytes);
    void ReadJson(const std::vector<uint8_t>& bytes);
    CommandData Merge(ByteStream& written, const tbCategories& categories, const tbToolbars& toolbars,
                      PictureFiles* files) const;
    const PictureOrigin* OriginOf(const tbCommand* live, const TBm& picture) const;
    void WriteJson(const CommandData& data, const PictureFiles& files) const;

    std::string path_;
    std::string pictures_;
    DataForm form_ = DataForm::Binary;
    std::string text_;                             // JSON: the text as read
    CommandData stored_;                           // as read, pictures as stored
    std::map<std::pair<size_t, size_t>, std::string> storedFiles_;  // JSON "File" names by place
    std::vector<uint8_t> managerData_;
    std::vector<PictureOrigin> origins_;
    std::map<const tbCommand*, size_t> commandOrigins_;  // the manager's command -> its picture's origin
    std::vector<ToolbarRecord> loaded_;                   // the toolbars as the manager would write them unedited
    std::map<const tbToolbar*, size_t> toolbarOrigins_;  // the manager's toolbar -> its index in the file
};

}  // namespace kestrel::tools
