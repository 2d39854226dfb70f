// Toolbar records: a toolbar's groups of catalogue commands, its kind, place and view state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/scale.h"
#include "model/catalogue.h"
#include "model/geometry.h"

namespace kestrel {

class ByteStream;
class tbLayout;
class tbLayouts;

// What a toolbar record needs of the window that shows it. Implemented by the toolbar window.
class ToolbarWindowLink {
public:
    virtual bool IsWindowVisible() const = 0;
    virtual Point WindowTopLeft() const = 0;
    // Position (counting from 1) of the toolbar's dock area among the dock areas of the owner
    // form; may raise when it cannot be found.
    virtual int DockNumber() const = 0;

protected:
    ~ToolbarWindowLink() = default;
};

// The dock area that holds a toolbar; defined by the dock area itself.
class DockAreaLink {
protected:
    virtual ~DockAreaLink() = default;
};

// A list of references to catalogue commands, in display order; owns none of them.
class tbGroup {
public:
    std::vector<tbCommand*> Items;

    size_t Count() const { return Items.size(); }
    tbCommand* operator[](size_t i) const { return Items[i]; }
};

using tbGroups = std::vector<std::unique_ptr<tbGroup>>;

class tbToolbar {
public:
    tbToolbar();
    ~tbToolbar();
    tbToolbar(const tbToolbar&) = delete;
    tbToolbar& operator=(const tbToolbar&) = delete;

    std::string Name;
    std::unique_ptr<tbGroups> Groups;    // owned, with its groups; none until filled
    std::unique_ptr<tbLayouts> Layouts;  // owned; rebuilt whenever the groups change
    ToolbarWindowLink* Window = nullptr;  // the window showing it; none without windows
    bool Menu = false;
    bool MainMenu = false;
    uint8_t CaptionStyle = 2;  // 0 none, 1 tear-off strip, 2 caption with close box
    int Left = 0;
    int Top = 0;
    int WindowWidth = 0;   // view: floating size as last accepted
    int WindowHeight = 0;  // view
    bool IsContextMenu = false;
    bool HitBeyond = false;  // view
    bool Moving = false;     // view
    bool Docked = false;
    bool Unclosable = false;
    int DockNo = 0;  // dock area number read from a file; 0 once the windows are made
    bool Vertical = false;  // view: docked in a left or right dock area
    int DockRow = 0;        // view
    int DockPos = 0;        // view
    bool InPosChange = false;  // view
    bool PosTracking = false;  // view
    tbLayout* Layout = nullptr;  // view: the candidate in use, one of Layouts
    Scale Px = SystemScale();    // view: the scale of the window showing it
    // The floating layout (its width and height) the user had sized the toolbar to when its
    // arrangement was saved; its window takes that candidate again when first laid out, if the
    // candidates still hold one of that size (the size as it is at 96 DPI; at another scale the
    // nearest candidate). 0 x 0: the widest.
    int FloatingLayoutWidth = 0;
    int FloatingLayoutHeight = 0;
    bool Captured = false;       // view
    bool MouseInside = false;    // view
    bool HiddenMark = true;
    tbCommand* HotCommand = nullptr;      // view
    tbCommand* EditCommand = nullptr;     // view
    tbCommand* PressedCommand = nullptr;  // view
    Point HitPoint;      // view
    Point EditPoint;     // view
    Point PressedPoint;  // view
    DockAreaLink* DockArea = nullptr;  // not owned; none when floating
    Rect DockRect;        // view: its rectangle inside the dock area
    tbGroup* HitGroup = nullptr;  // view
    int HitIndex = 0;             // view
    bool Customising = false;     // view
    bool Visible = false;

    // Commands that belong to no category (the main menu's window-control items); owned here and
    // referred to from the groups like any other command.
    std::vector<std::unique_ptr<tbCommand>> ControlItems;

    // True when any group refers to `command`.
    bool Contains(const tbCommand* command) const;
};

// A popup menu: a menu toolbar that is not docked (its items span the window and run downwards).
inline bool IsPopupMenu(const tbToolbar& t) { return t.Menu && !t.Docked; }

// The toolbar collection of a manager, in collection order; owns its records.
class tbToolbars {
public:
    explicit tbToolbars(tbCategories* categories) : Categories(categories) {}

    tbCategories* Categories;  // not owned: where toolbar records find their commands
    // Whether reading builds each toolbar's candidate layouts. The toolbar windows build their
    // own (with their font) when first laid out, so the manager that makes them reads without.
    bool LayOutOnRead = true;
    std::vector<std::unique_ptr<tbToolbar>> Items;

    size_t Count() const { return Items.size(); }
    tbToolbar& operator[](size_t i) const { return *Items[i]; }
    tbToolbar* Find(const std::string& name) const;  // first with that name, or none
    tbToolbar& Add(std::unique_ptr<tbToolbar> toolbar);

    // Frees every record; the caller has freed the windows first.
    void ClearToolbars() { Items.clear(); }

    // Stream and file form of the collection. Writing ends with the text extension when a text
    // does not fit Windows-1252; with `texts` given, its entries go there instead, for the caller
    // to write.
    void SaveToStream(ByteStream& stream);
    void SaveToStream(ByteStream& stream, TextExtension& texts);
    void LoadFromStream(TextMeasurer& canvas, ByteStream* stream);
    void SaveToFile(const std::string& fileName);
    void LoadFromFile(TextMeasurer& canvas, const std::string& fileName);
    void ReadData(TextMeasurer& canvas, ByteStream& stream);
    void WriteData(ByteStream& stream) { SaveToStream(stream); }
};

// Command data: the catalogue, the toolbar records, then one text extension for the texts of both
// that do not fit Windows-1252.
void WriteCommandData(ByteStream& stream, const tbCategories& categories, tbToolbars& toolbars);

// Draws a caption button (minimize, maximize, close) into a 16 x 16 picture; the Windows side
// implements it with the system's own drawing.
enum class CaptionButton { Minimize, Maximize, Close };
class CaptionButtonPainter {
public:
    virtual TBm Paint(CaptionButton button) = 0;

protected:
    ~CaptionButtonPainter() = default;
};

// Gives the main menu bar its window-control items: the control-menu item (picture `icon`) at
// the start of the first group and the requested caption buttons at the end of the last group.
// Old items are removed first; with nothing requested it only removes them. `painter` may be none
// when no caption button is requested.
void SetControlItems(tbToolbar& toolbar, bool controlMenu, bool minimize, bool maximize, bool close,
                     const TBm& icon, CaptionButtonPainter* painter);

}  // namespace kestrel
