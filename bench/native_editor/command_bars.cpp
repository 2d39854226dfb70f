/*
 * Builds a rebar holding two toolbars, then places two combo boxes over blank separators of the
 * second one. The constructor does it all, and its order matters: the pictures exist before the
 * toolbars that borrow them, the buttons before the combos that are placed by their rectangles,
 * and both toolbars are complete before AddBand measures them. After that ShowTextFormat is the
 * one call that changes what the combos show.
 */
#include "command_bars.h"

#include <commctrl.h>

#include <iterator>
#include <set>
#include <string>

#include "editor_ids.h"

namespace plain_editor {

namespace {

// ImageList_AddMasked makes pixels of exactly this colour transparent, so a picture drawn on any
// other grey would show its background.
const COLORREF kPictureBackground = RGB(192, 192, 192);
const int kFontNameWidth = 130;
const int kFontSizeWidth = 42;
// For a combo box the height given at creation includes the dropped list; the closed part takes
// its height from the font.
const int kDropHeight = 200;

// Picture indexes in the image list, in the order they are loaded.
enum Picture { kNew, kOpen, kSave, kPrint, kBold, kItalic, kUnderline, kAlignLeft, kAlignCentre, kAlignRight };
// A picture's place here is its index in the image list, so this order and that of Picture have to
// change together.
const int kPictureIds[] = {IDB_NEW,  IDB_OPEN,      IDB_SAVE,       IDB_PRINT,        IDB_BOLD,
                           IDB_ITALIC, IDB_UNDERLINE, IDB_ALIGN_LEFT, IDB_ALIGN_CENTRE, IDB_ALIGN_RIGHT};

// A button as wide as its picture, or as its text where the text is shown; the text of the
// others is their tooltip.
TBBUTTON Button(int picture, int command, const char* text, BYTE style = BTNS_BUTTON, BYTE state = TBSTATE_ENABLED) {
    TBBUTTON button{};
    button.iBitmap = picture;
    button.idCommand = command;
    button.fsState = state;
    button.fsStyle = static_cast<BYTE>(style | BTNS_AUTOSIZE);
    button.iString = reinterpret_cast<INT_PTR>(text);
    return button;
}

// In a separator iBitmap is the width in pixels, not a picture; 0 leaves the toolbar's default
// gap.
TBBUTTON Separator(int width = 0) {
    TBBUTTON button{};
    button.iBitmap = width;
    button.fsStyle = BTNS_SEP;
    return button;
}

// The system reports a face once per character set it covers: each name is kept once.
int CALLBACK AddFontName(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM names) {
    reinterpret_cast<std::set<std::string>*>(names)->insert(font->lfFaceName);
    // Any value but 0 asks for the next font; 0 would end the enumeration.
    return 1;
}

ImageList LoadPictures(HINSTANCE instance) {
    ImageList list(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, static_cast<int>(std::size(kPictureIds)), 0));
    for (int id : kPictureIds) {
        Bitmap picture(static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0)));
        // The list keeps its own copy of the pixels, so the bitmap can be freed at the end of each
        // pass.
        if (picture) ImageList_AddMasked(list.get(), picture.get(), kPictureBackground);
    }
    return list;
}

}  // namespace

// The rebar comes before the toolbars because MakeToolbar creates them as its children.
CommandBars::CommandBars(HWND parent, HFONT font) : parent_(parent), font_(font) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    images_ = LoadPictures(instance);
    rebar_ = CreateWindowExA(WS_EX_TOOLWINDOW, REBARCLASSNAMEA, nullptr,
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
                                 RBS_BANDBORDERS | CCS_NODIVIDER,
                             0, 0, 0, 0, parent_, nullptr, instance, nullptr);
    REBARINFO info{};
    info.cbSize = sizeof info;
    SendMessageA(rebar_, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));

    const TBBUTTON file[] = {Button(kNew, IDM_NEW, "New"),
                             Button(kOpen, IDM_OPEN, "Open..."),
                             Button(kSave, IDM_SAVE, "Save"),
                             Separator(),
                             Button(I_IMAGENONE, IDM_SAVE_AS, "Save As.....", BTNS_BUTTON | BTNS_SHOWTEXT),
                             Separator(),
                             Button(kPrint, IDM_PRINT, "Print")};
    fileBar_ = MakeToolbar(1, file, static_cast<int>(std::size(file)));

    const BYTE check = BTNS_CHECK;
    const BYTE group = BTNS_CHECKGROUP;
    // The first two entries are blank space for the combo boxes: MakeCombo finds them by index 0
    // and 1, so nothing may be put before them. The three alignment buttons stand side by side as
    // one check group, where pressing one releases the others; left starts pressed.
    const TBBUTTON formatting[] = {Separator(kFontNameWidth),
                                   Separator(kFontSizeWidth),
                                   Button(I_IMAGENONE, IDM_FONT, "Font...", BTNS_BUTTON | BTNS_SHOWTEXT),
                                   Separator(),
                                   Button(kBold, IDM_BOLD, "Bold", check),
                                   Button(kItalic, IDM_ITALIC, "Italic", check),
                                   Button(kUnderline, IDM_UNDERLINE, "Underline", check),
                                   Separator(),
                                   Button(kAlignLeft, IDM_ALIGN_LEFT, "Align Left", group, TBSTATE_ENABLED | TBSTATE_CHECKED),
                                   Button(kAlignCentre, IDM_ALIGN_CENTRE, "Align Centre", group),
                                   Button(kAlignRight, IDM_ALIGN_RIGHT, "Align Right", group)};
    formatBar_ = MakeToolbar(2, formatting, static_cast<int>(std::size(formatting)));
    // The name can only be picked from the list, while the size box also takes typed text, which
    // lets ShowTextFormat show a size that is not listed.
    fontName_ = MakeCombo(formatBar_, 0, IDM_FONT_NAME, CBS_DROPDOWNLIST | CBS_SORT);
    fontSize_ = MakeCombo(formatBar_, 1, IDM_FONT_SIZE, CBS_DROPDOWN);
    FillFontNames();
    FillFontSizes();

    AddBand(fileBar_, false);
    AddBand(formatBar_, true);
}

// The search for the face starts at the top of the list (-1) and ignores case. The size is written
// as text rather than selected, so 72 is shown although the list ends at 50.
void CommandBars::ShowTextFormat(const char* face, int points) {
    LRESULT at = SendMessageA(fontName_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(face));
    // A face the system lends another font for is not among the enumerated ones: it is shown
    // as asked for.
    if (at == CB_ERR) at = SendMessageA(fontName_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
    SendMessageA(fontName_, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    SetWindowTextA(fontSize_, std::to_string(points).c_str());
}

HWND CommandBars::MakeToolbar(int id, const TBBUTTON* buttons, int count) {
    HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                               WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS |
                                   CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN,
                               0, 0, 0, 0, rebar_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    // The toolbar has to know the size of TBBUTTON before any button is added.
    SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // With TBSTYLE_LIST this shows text only on buttons marked BTNS_SHOWTEXT; the text of the
    // others becomes their tooltip.
    SendMessageA(bar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    SendMessageA(bar, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageA(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.get()));
    SendMessageA(bar, TB_ADDBUTTONSA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons));
    // Comes last, since the size depends on the font, the pictures and the buttons set above.
    SendMessageA(bar, TB_AUTOSIZE, 0, 0);
    return bar;
}

// The combo is a child of the toolbar, so the item's rectangle serves as its position without
// conversion. It is inset by one pixel on each side: a separator 130 wide gets a combo 128 wide.
HWND CommandBars::MakeCombo(HWND toolbar, int index, int id, DWORD style) {
    RECT place{};
    SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&place));
    HWND combo = CreateWindowExA(0, "COMBOBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | style,
                                 place.left + 1, place.top + 1, place.right - place.left - 2, kDropHeight, toolbar,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return combo;
}

// Takes the toolbar's full size as the band's ideal width and minimum height, and starts the band
// 16 pixels wider than that. With a minimum width of 0 the user can shrink it until the toolbar is
// hidden.
void CommandBars::AddBand(HWND toolbar, bool newLine) {
    SIZE size{};
    SendMessageA(toolbar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
    REBARBANDINFOA band{};
    band.cbSize = REBARBANDINFOA_V6_SIZE;
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE;
    band.fStyle = RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS | (newLine ? RBBS_BREAK : 0);
    band.hwndChild = toolbar;
    band.cxMinChild = 0;
    band.cyMinChild = size.cy;
    band.cx = size.cx + 16;
    band.cxIdeal = size.cx;
    // Index -1 appends the band, so the order of the AddBand calls is the order on screen.
    SendMessageA(rebar_, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
}

// DEFAULT_CHARSET with an empty face name asks for every face in every character set, which is why
// the names pass through a set first.
void CommandBars::FillFontNames() {
    ScreenDC screen;
    LOGFONTA filter{};
    filter.lfCharSet = DEFAULT_CHARSET;
    std::set<std::string> names;
    EnumFontFamiliesExA(screen.get(), &filter, &AddFontName, reinterpret_cast<LPARAM>(&names), 0);
    for (const std::string& name : names)
        SendMessageA(fontName_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

// This combo has no CBS_SORT, so the sizes stay in numeric order; sorted as text, "10" would come
// before "2".
void CommandBars::FillFontSizes() {
    for (int size = 1; size <= 50; ++size)
        SendMessageA(fontSize_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
}

}  // namespace plain_editor
