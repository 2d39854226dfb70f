// Command data as stored: a catalogue followed by toolbar records (or, for an arrangement file,
// toolbar records only), and its JSON form as written out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/catalogue.h"
#include "model/toolbar.h"
#include "model/toolbar_records.h"

namespace kestrel::tools {

struct CommandData {
    bool hasCatalogue = true;  // false for an arrangement file
    tbCategories categories;
    std::vector<ToolbarRecord> toolbars;
};

// Reads the records as stored: pictures as they are (no disabled half added), toolbar groups as
// the captions written. Stops quietly where the readers stop; stream and picture errors raise.
void ReadCommandData(ByteStream& stream, CommandData& data);
void WriteCommandData(ByteStream& stream, const CommandData& data);

// Where pictures go in JSON: returns the file name (inside the pictures folder) the picture was
// saved under, or an empty name to embed that picture as base64. Not set: every picture is
// embedded.
using PictureSaver = std::function<std::string(size_t category, size_t command, const tbCommand& c)>;
nlohmann::ordered_json ToJson(const CommandData& data, const PictureSaver& saver);

// The file name a picture is written under: the command's place in the catalogue, then its
// identifier (or else its caption) in letters and digits, as in "02-05-Bold.bmp".
std::string PictureFileName(size_t category, size_t command, const tbCommand& c);
// Reading JSON back is the importer's work: json_import.h.

// The candidate layouts of every toolbar of a collection.
nlohmann::ordered_json LayoutsToJson(const tbToolbars& toolbars);

}  // namespace kestrel::tools
