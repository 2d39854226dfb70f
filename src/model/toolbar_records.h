// The tagged records of the toolbar arrangement format, below the meaning the collection gives
// them: the collection's reader and writer and the data tool share this codec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/stored_text.h"

namespace kestrel {

class ByteStream;

constexpr size_t kToolbarNameField = 30;     // "Tbr", "Tb2"
constexpr size_t kToolbarCommandField = 30;  // "Cmd" of a group

// The layout a floating toolbar was sized to is kept in the "Tb2" name field, after the name's
// zero byte, where readers find nothing of meaning (writers used to fill it with zeros): a mark,
// then its width and height as 16-bit numbers. It fits beside names of up to 24 characters (the
// name's Windows-1252 form in the field has one byte a character); longer names keep no layout
// (the toolbar then comes back at its widest, as before).
constexpr uint8_t kFloatingLayoutMark = 'L';
constexpr size_t kFloatingLayoutBytes = 5;
constexpr size_t kLongestNameWithLayout = kToolbarNameField - 1 - kFloatingLayoutBytes;

// A toolbar as its records store it; groups hold the captions written. Texts are UTF-8.
struct ToolbarRecord {
    std::string Name;
    bool Menu = false;
    bool Visible = false;
    int32_t Left = 0;
    int32_t Top = 0;
    bool HiddenMark = true;
    uint8_t CaptionStyle = 2;
    int32_t DockNo = 0;  // written as "Dok" when not 0
    bool MainMenu = false;
    bool Unclosable = false;
    // The floating layout the user sized the toolbar to; 0 x 0 when none is kept (the widest).
    uint16_t LayoutWidth = 0;
    uint16_t LayoutHeight = 0;
    std::vector<std::vector<std::string>> Groups;

    bool operator==(const ToolbarRecord& o) const {
        return Name == o.Name && Menu == o.Menu && Visible == o.Visible && Left == o.Left && Top == o.Top &&
               HiddenMark == o.HiddenMark && CaptionStyle == o.CaptionStyle && DockNo == o.DockNo &&
               MainMenu == o.MainMenu && Unclosable == o.Unclosable && LayoutWidth == o.LayoutWidth &&
               LayoutHeight == o.LayoutHeight && Groups == o.Groups;
    }
};

// Receives the records in stream order while they are read.
class ToolbarRecordHandler {
public:
    virtual void OnTag(const std::string& tag) = 0;  // each tag the main loop reads, known or not
    virtual void OnToolbar(const std::string& name, bool menu, bool visible) = 0;  // "Tbr"
    virtual void OnTb2(const std::string& name, int32_t left, int32_t top, bool hiddenMark) = 0;
    // Right after OnTb2, when its name field keeps a floating layout.
    virtual void OnFloatingLayout(uint16_t /*width*/, uint16_t /*height*/) {}
    virtual void OnCaptionStyle(uint8_t style) = 0;
    virtual void OnDock(int32_t number) = 0;
    virtual void OnMainMenu() = 0;
    virtual void OnUnclosable() = 0;
    virtual void OnGroup() = 0;                              // "Grp": a new group begins
    virtual void OnGroupCommand(const std::string& caption) = 0;  // "Cmd" inside groups
    virtual void OnGroupsEnd() = 0;                          // the run of "Grp"/"Cmd" records ended
    virtual void OnEnd() = 0;                                // "!!!", an unknown tag or the stream's end

protected:
    ~ToolbarRecordHandler() = default;
};

// Walks the records from the stream's position to "!!!" (and past a text extension right behind
// it), the stream's end or the first tag that is not a toolbar record (the stream is then left at
// that tag). Texts come as UTF-8: the records' Windows-1252, or whole from the text extension.
void ReadToolbarRecords(ByteStream& stream, ToolbarRecordHandler& handler);

// Writes the toolbar records of one stream in turn. Texts the code page cannot hold go to the
// text extension given, which the caller writes after the end mark; or, made with the stream
// alone, End writes it.
class ToolbarRecordWriter {
public:
    explicit ToolbarRecordWriter(ByteStream& stream);
    ToolbarRecordWriter(ByteStream& stream, TextExtension& texts);
    ToolbarRecordWriter(const ToolbarRecordWriter&) = delete;
    ToolbarRecordWriter& operator=(const ToolbarRecordWriter&) = delete;

    // Writes one toolbar: "Tbr", "Tb2", "Dok" when DockNo is not 0, "CSt", "MMn", "UNC", the
    // groups. Names and captions longer than their field are cut to 29 characters. A floating
    // layout is kept in "Tb2" when the name leaves room for it.
    void Write(const ToolbarRecord& record);
    // "!!!", then the text extension when this writer owns it.
    void End();
    // "!!!" alone, after a failed write (what was written stays readable as far as it goes).
    void EndMark();

private:
    ByteStream& stream_;
    TextExtension own_;          // the extension End writes when the caller gives none
    TextExtension& extension_;   // own_ or the caller's
    const bool owned_;
    FieldWriter texts_;
};

// Where the toolbar records that begin at `at` among `size` bytes end: after "!!!", or at the
// first tag the reader does not take; npos when the bytes end inside them.
size_t SkipToolbarRecords(const uint8_t* bytes, size_t size, size_t at);

// Reads the records as they stand (captions not looked up anywhere).
std::vector<ToolbarRecord> ReadToolbarRecordList(ByteStream& stream);

// True when `bytes` hold a whole toolbar stream: records up to a final "!!!" at the very end, or
// followed by a whole text extension that ends there. The manager loads an arrangement file only
// when it is complete.
bool IsCompleteArrangement(const std::vector<uint8_t>& bytes);

// The most toolbars, and entries (groups and the commands in them, of all toolbars together), an
// arrangement file may hold: far more than a person arranges, and what a start loads in a few
// seconds. A file beyond them is taken for a damaged one.
constexpr size_t kMostArrangedToolbars = 10000;
constexpr size_t kMostArrangedEntries = 100000;
// The length of the longest arrangement within them: every toolbar with each of its records
// ("Tbr", "Tb2", "Dok", "CSt", "MMn", "UNC"), every entry a command ("Cmd"), and the end tag.
constexpr size_t kLongestToolbarRecords = (3 + kToolbarNameField + 2) + (3 + kToolbarNameField + 9) + 7 + 4 + 3 + 3;
constexpr size_t kLongestArrangement =
    kMostArrangedToolbars * kLongestToolbarRecords + kMostArrangedEntries * (3 + kToolbarCommandField) + 3;

// True when `bytes` hold an arrangement the manager loads at start: complete, no longer than
// kLongestArrangement, and within the most toolbars and entries.
bool IsLoadableArrangement(const std::vector<uint8_t>& bytes);
// The bytes of an arrangement file; none when it is longer than kLongestArrangement (it is read
// no further than shows that). Raises StreamError as ReadWholeFile does.
std::vector<uint8_t> ReadArrangementFile(const std::string& fileName);

}  // namespace kestrel
