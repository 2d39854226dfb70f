// The JSON importer: command data written by hand in JSON, read strictly and compiled into the
// binary form. Every refusal names the JSON path of the offending value, as in
// "$.categories[2].commands[5].Shortcut: expected a whole number from 0 to 65535, found -1".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command_data.h"

namespace kestrel::tools {

// The deepest nesting the parser takes; the command data's own goes 5 levels deep.
constexpr size_t kMaxJsonDepth = 32;

// Parses JSON text. Besides bad syntax it refuses a key given twice in one object and nesting
// deeper than kMaxJsonDepth. Raises std::runtime_error beginning with the path of the value where
// parsing stopped ("$" for the document itself); syntax errors also give the line and column.
nlohmann::json ParseJsonText(const std::string& text);

// Loads the BMP file of a "File" entry; `fileName` is the entry's UTF-8 text, already checked to be
// a plain file name.
using PictureLoader = std::function<std::vector<uint8_t>(const std::string& fileName)>;

// Fills `data` from a parsed document. Raises std::runtime_error naming the JSON path of the first
// value that is wrong: an unknown key, a value of the wrong type or out of its field's range, a text
// that does not fit its field or that Windows-1252 cannot hold, a picture that is missing, not a
// plain file name or not a BMP we can read. `data` is then incomplete and must not be used.
void FromJson(const nlohmann::json& doc, const PictureLoader& loader, CommandData& data);

class CommandNames;

// The caption stored for a toolbar group entry at `path` (command_names.h lists the forms), in
// Windows-1252. `names` resolves the entries against the catalogue; null for an arrangement, whose
// entries are captions taken as they are. Raises std::runtime_error beginning with the path when
// the entry names no command or is not an entry at all.
std::string GroupEntryCaption(const nlohmann::json& entry, const std::string& path, const CommandNames* names);

// `tbdata from-json`: reads the JSON file `input`, converts it and replaces `output` with the binary
// form (through a temporary file beside it) only when every step succeeded. Picture "File" names
// are looked up in `pictures`, by default the folder of `input`. On failure raises
// std::runtime_error ("INPUT: PATH: what is wrong"), and `output` is as it was.
void CompileJsonFile(const std::string& input, const std::string& pictures, const std::string& output);

// A picture file name is taken only when it names a file directly inside the pictures folder that
// every system can hold: no folder part, no drive, no device name, no control character and none of
// the characters Windows keeps out of file names.
bool IsPlainFileName(const std::string& name);

// JSON paths as the messages write them: `parent.Key`, or `parent["other key"]` for a key that is
// not a plain name; `parent[index]`.
std::string MemberPath(const std::string& parent, const std::string& key);
std::string ElementPath(const std::string& parent, size_t index);

}  // namespace kestrel::tools
