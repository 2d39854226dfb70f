// Edited command data written back into the JSON text it was read from (tbdesign): what the user
// left alone keeps its text byte for byte (layout, key order, keys given with their default
// values), and what changed is written in the manner of the text around it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace kestrel::tools {

// `original` is the JSON text the data was read from (FromJson took it), `edited` the edited data
// as ToJson writes it (every field spelled out). Returns the text of `edited`:
// - a value equal to what the text held there is copied from the text as it stands;
// - categories, commands and toolbars are found again by their name or caption (then by place),
//   and an edited one keeps the keys, order and separators it had, with only the changed values
//   written anew;
// - a key the text did not give is written only when its value is not the default (the value a
//   missing key takes when read), so that defaults stay left out; names and captions always are;
// - a new category, command or toolbar is written in the layout of the first one beside it, and
//   any other new value on one line where the text around it is on one line, else as ToJson's
//   dump(2) writes it, indented to its place.
std::string RewriteCommandJson(const std::string& original, const nlohmann::ordered_json& edited);

}  // namespace kestrel::tools
