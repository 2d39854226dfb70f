// tbdata: converts command data and arrangement files between their binary and JSON forms, and
// prints the candidate layouts of every toolbar.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "command_data.h"
#include "command_schema.h"
#include "heap_setup.h"
#include "input_file.h"
#include "json_import.h"
#include "model/byte_stream.h"
#include "model/file_io.h"
#include "model/layout_engine.h"
#include "model/picture.h"

#ifdef _WIN32
#include <windows.h>

#include "model/win/gdi_canvas.h"
#include "platform/gdi.h"
#endif

namespace fs = std::filesystem;
using namespace kestrel;
using namespace kestrel::tools;

namespace {

// Runs one subcommand per process: main picks it from argv[1], Parse sorts the remaining arguments
// into one Args, and each command function throws Usage for options it has no use for. The
// commands that read binary data take the file through ReadInput, fill objects handed to
// KeptToTheEnd and print through WriteOut. They finish with input.Check() and then EndOutput(), so
// success is returned only after both have passed. Failures travel as exceptions to main, which
// turns them into exit codes.
const char kUsage[] =
    "usage:\n"
    "  tbdata to-json FILE [--arrangement] [--pictures DIR]\n"
    "      Print the binary command data in FILE (catalogue, then toolbar records) as JSON.\n"
    "      --arrangement  FILE holds toolbar records only (an arrangement file such as save.tb).\n"
    "      --pictures DIR write the pictures as BMP files into DIR instead of embedding them.\n"
    "      Pictures are shown as stored; programs add the disabled half to square ones on reading.\n"
    "  tbdata from-json FILE.json -o OUT [--pictures DIR]\n"
    "      Write the binary form of FILE.json to OUT. Picture \"File\" names are plain file names\n"
    "      looked up in DIR (default: the folder of FILE.json). Toolbar entries name their commands\n"
    "      by caption or by identifier; one that names no command is refused with its JSON path.\n"
    "  tbdata layouts FILE [--arrangement]\n"
    "      Print every toolbar's candidate layouts as JSON. Text is measured with GDI on Windows\n"
    "      and with a fixed 6 pixels per character elsewhere.\n"
    "  tbdata schema\n"
    "      Print the JSON Schema of the JSON form (command data and arrangements).\n";

// Thrown for a malformed command line. It is not a std::exception, so main needs a handler of its
// own for it, which answers with the usage text and code 2.
struct Usage {};

// The options of all commands together. An empty string means the option was not given.
struct Args {
    std::vector<std::string> positional;
    bool arrangement = false;
    std::string pictures;
    std::string output;
};

// Starts at 2, since argv[1] is the command. "to-json a.tb --pictures out" gives positional
// {"a.tb"} and pictures "out"; a repeated option keeps its last value.
Args Parse(int argc, char** argv) {
    Args a;
    for (int i = 2; i < argc; ++i) {
        std::string s = argv[i];
        if (s == "--arrangement") {
            a.arrangement = true;
        } else if ((s == "--pictures" || s == "-o") && i + 1 < argc) {
            (s == "-o" ? a.output : a.pictures) = argv[++i];
        } else if (!s.empty() && s[0] == '-') {
            // Also reached by --pictures or -o as the last argument, because no value follows it.
            throw Usage{};
        } else {
            a.positional.push_back(s);
        }
    }
    return a;
}

// Standard output for JSON text, which arrives in large pieces.
void WriteOut(std::string_view piece) {
    if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size())
        throw std::runtime_error("cannot write the output");
}

// Standard output is buffered, so a failed write may show only at the flush; without this check
// the program could return 0 with its text lost.
void EndOutput() {
    WriteOut("\n");
    if (std::fflush(stdout) != 0) throw std::runtime_error("cannot write the output");
}

// The whole input file, and a heap ready for what is made from it.
InputFile ReadInput(const std::string& fileName) {
    InputFile input(fileName);
    // The size is known only once the file is open, and the objects are not made yet. A 10 MB file
    // asks for 20 MB.
    PrepareHeapForLargeData(2 * input.Bytes().size());
    return input;
}

// An object a command fills from its input, left to the end of the process instead of being taken
// apart: the system takes the memory back at once, where destroying tens of thousands of commands
// one by one cost half as much as reading them. It stays reachable, so a leak checker passes it.
template <class T>
T& KeptToTheEnd(std::unique_ptr<T> object) {
    // The vector is never deleted, so no destructor runs at exit. shared_ptr<void> lets objects of
    // different types share it, and a returned reference stays valid when the vector grows, since
    // only the pointers move.
    static auto* const kept = new std::vector<std::shared_ptr<void>>();
    kept->push_back(std::move(object));
    return *static_cast<T*>(kept->back().get());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    // A failed open makes this write fail too, so the one test below covers both.
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path);
}

int ToJsonCommand(const Args& a) {
    if (a.positional.size() != 1 || !a.output.empty()) throw Usage{};
    const InputFile input = ReadInput(a.positional[0]);
    CommandData& data = KeptToTheEnd(std::make_unique<CommandData>());
    data.hasCatalogue = !a.arrangement;
    try {
        ReadCommandDataBytes(input.Bytes(), data);
    } catch (const std::runtime_error& e) {
        // Puts the file name before the reader's message; exceptions of other types reach main as
        // they are.
        throw std::runtime_error(a.positional[0] + ": " + e.what());
    }
    PictureSaver saver;
    if (!a.pictures.empty()) {
        // Every picture file is written before any text, so that a file that cannot be written
        // leaves the output empty; the text then names them.
        fs::create_directories(a.pictures);
        for (size_t i = 0; i < data.categories.Count(); ++i) {
            for (size_t k = 0; k < data.categories[i].Count(); ++k) {
                const tbCommand& c = data.categories[i][k];
                // Skipped commands still advance k, so a picture's name carries its command's
                // place in the category.
                if (!c.HasPicture()) continue;
                WriteBytes((fs::path(a.pictures) / PictureFileName(i, k, c)).string(), c.bmap.BmpFile());
            }
        }
        // Same function and same indices as in the loop above, so the names in the text match the
        // files written.
        saver = [](size_t cat, size_t cmd, const tbCommand& c) { return PictureFileName(cat, cmd, c); };
    }
    WriteJson(WriteOut, data, saver);
    // Comes after the last use of the input's bytes; if it throws, the closing newline is not
    // written and main returns 1.
    input.Check();
    EndOutput();
    return 0;
}

int FromJsonCommand(const Args& a) {
    if (a.positional.size() != 1 || a.output.empty() || a.arrangement) throw Usage{};
    CompileJsonFile(a.positional[0], a.pictures, a.output);
    return 0;
}

int SchemaCommand(const Args& a) {
    if (!a.positional.empty() || !a.output.empty() || !a.pictures.empty() || a.arrangement) throw Usage{};
    WriteOut(CommandDataSchema().dump(2));
    EndOutput();
    return 0;
}

int LayoutsCommand(const Args& a) {
    if (a.positional.size() != 1 || !a.output.empty() || !a.pictures.empty()) throw Usage{};
    const InputFile input = ReadInput(a.positional[0]);
    // One stream serves both loads below: the toolbar records are read from where the catalogue
    // ended, or from the start with --arrangement, which leaves the categories empty.
    SharedBytesStream stream(input.Bytes());
    tbCategories& categories = KeptToTheEnd(std::make_unique<tbCategories>());
    tbToolbars& toolbars = KeptToTheEnd(std::make_unique<tbToolbars>(&categories));
#ifdef _WIN32
    // The font guard and the measurer both use dc, so it is declared first and destroyed last.
    platform::MemoryDC dc;
    platform::SelectGuard font(dc.get(), GetStockObject(DEFAULT_GUI_FONT));
    GdiTextMeasurer canvas(dc.get());
    GdiSystemColours colours;
    categories.Colours = &colours;
#else
    FixedTextMeasurer canvas;
#endif
    if (!a.arrangement) categories.LoadFromFile(&stream);
    toolbars.LoadFromStream(canvas, &stream);
    WriteLayoutsJson(WriteOut, toolbars);
    input.Check();
    EndOutput();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string command = argv[1];
    try {
        // Runs before the command is looked at, so a bad option gives the usage text whatever the
        // command is.
        Args a = Parse(argc, argv);
        if (command == "to-json") return ToJsonCommand(a);
        if (command == "from-json") return FromJsonCommand(a);
        if (command == "layouts") return LayoutsCommand(a);
        if (command == "schema") return SchemaCommand(a);
        if (command == "--help" || command == "-h") {
            // Help that was asked for goes to standard output with code 0; after a mistake the
            // same text goes to standard error with code 2.
            std::cout << kUsage;
            return 0;
        }
        throw Usage{};
    } catch (const Usage&) {
        std::cerr << kUsage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "tbdata: " << e.what() << "\n";
        return 1;
    }
}
