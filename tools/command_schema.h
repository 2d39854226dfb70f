// The keys of the JSON form of command data and arrangements: one table that the importer checks
// keys against, `tbdata schema` prints as a JSON Schema, and docs/command-data.md lists.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kestrel::tools {

struct JsonKey {
    const char* name;
    const char* type;      // as the reference lists it
    const char* fallback;  // the value a missing key takes, as JSON text; null when there is none
    const char* schema;    // the JSON Schema of its value, as JSON text
    const char* meaning;
};

struct JsonRecord {
    const char* name;  // "document", "category", "command", "picture", "toolbar", "entry"
    const char* title;
    std::vector<JsonKey> keys;

    std::vector<const char*> Names() const;
};

// Every record of the form, the document first, its keys in the order tbdata to-json writes them.
const std::vector<JsonRecord>& CommandDataRecords();
const JsonRecord& CommandDataRecord(const std::string& name);

// The JSON Schema (draft 2020-12) of the form, made from the table.
nlohmann::ordered_json CommandDataSchema();

// The reference table of a record's keys as docs/command-data.md holds it: a header, then one line
// per key ("| `Name` | type | default | meaning |").
std::string ReferenceTable(const JsonRecord& record);

}  // namespace kestrel::tools
