// The command catalogue: categories of commands, and its tagged stream form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/canvas.h"
#include "model/picture.h"

namespace kestrel {

class ByteStream;
class TextExtension;
class tbCategory;

// Field widths of the catalogue records; a text field holds one character less than its width.
constexpr size_t kCategoryNameField = 30;
constexpr size_t kCommandTextField = 32;  // Command, Caption, GroupName, SubToolbar, Hint
constexpr size_t kEditTextField = 64;     // Text

class tbCommand {
public:
    tbCategory* Category = nullptr;  // owner; none for the main menu's window-control items
    bool Edit = false;
    bool DDArrow = false;
    bool DDSelect = false;
    bool ShowCaption = true;
    bool HotTrack = true;  // never stored
    bool ReadOnly = false;
    std::string Command;
    std::string GroupName;
    std::string Caption;
    std::string SubToolbar;
    TBm bmap = TBm::NoPicture();
    bool Toggle = false;
    int EditWidth = 100;
    std::string Text;
    bool Down = false;
    bool Enabled = true;  // never stored
    std::string Hint;
    uint16_t Shortcut = 0;

    bool HasPicture() const { return bmap.Width() > 1; }

    // A catalogue holds commands by the thousand: they come from a pool of blocks of their size.
    static void* operator new(size_t size);
    static void operator delete(void* command, size_t size) noexcept;

    // Width in pixels of the command in a toolbar of the given style. Measuring failures are shown
    // and the width measured so far is used.
    int Width(TextMeasurer& canvas, bool inMenu, bool docked) const;
};

class tbCategory {
public:
    std::string Name;
    bool Hidden = false;
    std::vector<std::unique_ptr<tbCommand>> Commands;  // owned, in order

    tbCommand& Add();  // a new command with the defaults, owned by this category
    size_t Count() const { return Commands.size(); }
    tbCommand& operator[](size_t i) const { return *Commands[i]; }
};

class tbCategories {
public:
    std::vector<std::unique_ptr<tbCategory>> Items;  // owned, in catalogue order

    // Resolves system colours for the disabled halves that reading makes; the classic scheme when
    // none is set. Not owned.
    const SystemColours* Colours = nullptr;
    // Off only in tools that show the stored pictures as they are.
    bool NormalisePictures = true;

    tbCategory& Add(const std::string& name);
    size_t Count() const { return Items.size(); }
    tbCategory& operator[](size_t i) const { return *Items[i]; }
    tbCategory* Find(const std::string& name) const;

    // Appends the categories read from the stream's position; stops after "!!!" (and after a text
    // extension right behind it) or at the first tag it does not know (the stream is left at that
    // tag). Texts are UTF-8: Windows-1252 in the records, or whole from the text extension after
    // this catalogue or after the toolbar records that follow it. Stream and picture errors raise.
    void LoadFromFile(ByteStream* stream);
    // Writes every category and "!!!" at the stream's position, then the text extension when a
    // text does not fit Windows-1252 (model/stored_text.h).
    void SaveToFile(ByteStream& stream) const;
    // The same without the extension: its entries go to `texts`, which the caller writes after
    // what follows the catalogue (the toolbar records of command data).
    void SaveToFile(ByteStream& stream, TextExtension& texts) const;
    void ReadData(ByteStream& stream);  // LoadFromFile between two trace lines
    void WriteData(ByteStream& stream) const { SaveToFile(stream); }
};

// Where the catalogue's records that begin at `at` among `size` bytes end: after "!!!", or at the
// first tag the reader does not take; npos when the bytes end inside them.
size_t SkipCatalogueRecords(const uint8_t* bytes, size_t size, size_t at);

}  // namespace kestrel
