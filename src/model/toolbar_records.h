// The tagged records of the toolbar arrangement format, below the meaning the collection gives
// them: the collection's reader and writer and the data tool share this codec.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel {

class ByteStream;

constexpr size_t kToolbarNameField = 30;     // "Tbr", "Tb2"
constexpr size_t kToolbarCommandField = 30;  // "Cmd" of a group

// A toolbar as its records store it; groups hold the captions written.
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
    std::vector<std::vector<std::string>> Groups;

    bool operator==(const ToolbarRecord& o) const {
        return Name == o.Name && Menu == o.Menu && Visible == o.Visible && Left == o.Left && Top == o.Top &&
               HiddenMark == o.HiddenMark && CaptionStyle == o.CaptionStyle && DockNo == o.DockNo &&
               MainMenu == o.MainMenu && Unclosable == o.Unclosable && Groups == o.Groups;
    }
};

// Receives the records in stream order while they are read.
class ToolbarRecordHandler {
public:
    virtual void OnTag(const std::string& tag) = 0;  // each tag the main loop reads, known or not
    virtual void OnToolbar(const std::string& name, bool menu, bool visible) = 0;  // "Tbr"
    virtual void OnTb2(const std::string& name, int32_t left, int32_t top, bool hiddenMark) = 0;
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

// Walks the records from the stream's position to "!!!", the stream's end or the first tag that is
// not a toolbar record (the stream is then left at that tag).
void ReadToolbarRecords(ByteStream& stream, ToolbarRecordHandler& handler);

// Writes one toolbar: "Tbr", "Tb2", "Dok" when DockNo is not 0, "CSt", "MMn", "UNC", the groups.
// Names and captions longer than their field are cut to 29 characters.
void WriteToolbarRecord(ByteStream& stream, const ToolbarRecord& record);
void WriteToolbarsEnd(ByteStream& stream);  // "!!!"

// Reads the records as they stand (captions not looked up anywhere).
std::vector<ToolbarRecord> ReadToolbarRecordList(ByteStream& stream);

// True when `bytes` hold a whole toolbar stream: records up to a final "!!!" at the very end. The
// manager loads an arrangement file only when it is complete.
bool IsCompleteArrangement(const std::vector<uint8_t>& bytes);

}  // namespace kestrel
