// The customise dialog's Commands page: the categories and their commands, and the "Category
// Properties" and "Command Properties" property toolbars through which the catalogue is edited.
#include <memory>

#include "customise/command_list_box.h"
#include "customise/customise_dialog.h"
#include "customise/stored_lengths.h"
#include "model/text/utf8.h"
#include "manager/toolbar_manager.h"
#include "model/file_io.h"
#include "model/shortcut.h"
#include "model/win/gdi_canvas.h"
#include "model/diagnostics.h"
#include "toolbar/forget_command.h"
#include "platform/message_box.h"
#include "toolbar/command_face.h"
#include "toolbar/toolbar_window.h"
#include "platform/wide_buffer.h"

namespace kestrel {
namespace {

// The next name of "New Category", "New Category1", ... for which `taken` is false.
template <typename Taken>
std::string UnusedName(const std::string& base, Taken taken) {
    // The bare base name is tried first, then numbers from 1 up: with "New Category" and "New
    // Category1" taken, the suffix goes from empty to "1" to "2". The loop ends only when `taken`
    // returns false, so the caller must pass a test that some name can fail.
    std::string suffix;
    while (taken(base + suffix)) suffix = std::to_string(suffix.empty() ? 1 : std::stoi(suffix) + 1);
    return base + suffix;
}

// The largest width, in pixels, that CommandPropertyChanged accepts for an edit command; 4000
// itself still passes.
constexpr int kWidestEdit = 4000;

// The text for the Shortcut field, where a command without a key shows "(None)".
// SelectedCommandText calls ShortcutToText directly instead, because it leaves the key out when
// there is none.
std::string ShortcutText(uint16_t shortcut) {
    const std::string text = ShortcutToText(shortcut);
    return text.empty() ? "(None)" : text;
}

}  // namespace

void TfrmTBEdit::CreateShortcuts() {
    ShortcutTexts = std::make_unique<platform::StringList>();
    for (const std::string& text : StandardShortcutTexts()) ShortcutTexts->Add(text);
}

// Rebuilds everything that depends on the selected category: the category fields, the command list
// and, through lbTBECommandsClick, the command fields. Code that changes the list's selection
// itself calls this afterwards, as NewCategory and DeleteCategory do.
void TfrmTBEdit::lbTBECatsClick() {
    lbTBECommands.Clear();
    // Both pointers are dropped before the lookup, so that with no row selected, or no category of
    // that name, neither keeps pointing at the previous choice.
    SelCategory = nullptr;
    SelCommand = nullptr;
    const int index = lbTBECats.ItemIndex();
    if (index >= 0 && EditCategories) SelCategory = EditCategories->Find(lbTBECats.Item(index));
    if (EditCategories && EditCategories->Count() > 0 && index >= 0) {
        EnableCatalogueCommand("CategoryDel", true);
        EnableCatalogueCommand("CategoryName", true);
        tbman.SetCommandText("CategoryName", lbTBECats.Item(index));
        EnableCatalogueCommand("CategoryHidden", true);
        // Find may give no category for the row's text, hence the test before Hidden is read.
        tbman.SetCommandDown("CategoryHidden", SelCategory && SelCategory->Hidden);
    } else {
        EnableCatalogueCommand("CategoryDel", false);
        EnableCatalogueCommand("CategoryName", false);
        tbman.SetCommandText("CategoryName", "");
        EnableCatalogueCommand("CategoryHidden", false);
    }
    tbman.RefreshToolbar("Category Properties");
    if (SelCategory) {
        for (const auto& c : SelCategory->Commands) lbTBECommands.Add(c->Caption);
        if (lbTBECommands.Count() > 0) lbTBECommands.SetItemIndex(0);
    }
    // Needed for an empty list too: it then finds no command, disables the command fields and
    // empties the description.
    lbTBECommandsClick();
}

// Sets SelCommand from the selected row and fills the property fields from it. The row is matched
// to its command by caption within SelCategory, so row text and caption must stay equal, and of
// two equal captions the first command would be taken.
void TfrmTBEdit::lbTBECommandsClick() {
    SelCommand = nullptr;
    const int index = lbTBECommands.ItemIndex();
    if (SelCategory && index >= 0) {
        const std::string caption = lbTBECommands.Item(index);
        for (const auto& c : SelCategory->Commands)
            if (c->Caption == caption) {
                SelCommand = c.get();
                break;
            }
    }
    const bool selected = SelCommand != nullptr;
    // This sets the whole group alike; SetEnabledStates below then narrows it by kind. The order
    // matters: for an edit command "CommandToggle" is enabled here and disabled there, and the
    // reverse order would leave it enabled.
    for (const char* command : {"CommandDel", "CommandCaption", "CommandCommand", "CommandButton", "CommandEdit",
                                "CommandShowCaption", "CommandToggle", "CommandGroupName", "CommandDDArrow",
                                "CommandDDSelect", "CommandSubToolbar", "CommandBitmap", "CommandEditWidth", "Hint",
                                "Shortcut", "ReadOnly"})
        EnableCatalogueCommand(command, selected);
    if (SelCommand) {
        const tbCommand& c = *SelCommand;
        SetEnabledStates(c.Edit ? "Edit" : "Button");
        tbman.SetCommandText("Hint", c.Hint);
        tbman.SetCommandText("Shortcut", ShortcutText(c.Shortcut));
        tbman.SetCommandText("CommandCaption", c.Caption);
        tbman.SetCommandText("CommandCommand", c.Command);
        tbman.SetCommandText("CommandGroupName", c.GroupName);
        tbman.SetCommandText("CommandSubToolbar", c.SubToolbar);
        tbman.SetCommandText("CommandEditWidth", std::to_string(c.EditWidth));
        tbman.SetCommandDown("CommandButton", !c.Edit);
        tbman.SetCommandDown("CommandEdit", c.Edit);
        tbman.SetCommandDown("CommandDDArrow", c.DDArrow);
        tbman.SetCommandDown("CommandDDSelect", c.DDSelect);
        tbman.SetCommandDown("CommandShowCaption", c.ShowCaption);
        tbman.SetCommandDown("CommandToggle", c.Toggle);
        tbman.SetCommandDown("ReadOnly", c.ReadOnly);
    }
    mTBESelCmd.SetText(SelectedCommandText());
    tbman.RefreshToolbar("Command Properties");
}

// Builds the description of the selected command, empty when there is none. A command "&Open" with
// the key Ctrl+O and the hint "Open a file" gives "Open    Ctrl+O" and, on a second line, "Open a
// file".
std::string TfrmTBEdit::SelectedCommandText() const {
    if (!SelCommand) return std::string();
    const tbCommand& c = *SelCommand;
    // Its caption as the toolbars show it, with its shortcut key; its hint; what it opens.
    std::string text = StripAmpersands(c.Caption);
    const std::string key = ShortcutToText(c.Shortcut);
    if (!key.empty()) text += "    " + key;
    if (!c.Hint.empty()) text += "\r\n" + c.Hint;
    // The edit field goes first: a command that is an edit gets its width described even if it
    // also names a sub-toolbar.
    if (c.Edit) text += "\r\nAn edit field " + std::to_string(c.EditWidth) + " pixels wide";
    else if (!c.SubToolbar.empty()) text += "\r\nOpens the menu \"" + c.SubToolbar + "\"";
    return text;
}

// Enables the fields that suit a button or an edit and disables those of the other kind. Any
// `kind` other than "Button" counts as an edit. The caption and arrow switches apply to both.
void TfrmTBEdit::SetEnabledStates(const std::string& kind) {
    const bool button = kind == "Button";
    for (const char* command : {"CommandToggle", "CommandBitmap", "CommandGroupName", "CommandSubToolbar", "Shortcut"})
        EnableCatalogueCommand(command, button);
    for (const char* command : {"CommandDDSelect", "CommandEditWidth", "ReadOnly"}) EnableCatalogueCommand(command, !button);
    EnableCatalogueCommand("CommandShowCaption", true);
    EnableCatalogueCommand("CommandDDArrow", true);
    tbman.RefreshToolbar("Command Properties");
}

// The catalogue fields on this page are enabled through here, so that asking for `true` still
// leaves a field disabled while CatalogueEditable() is false.
void TfrmTBEdit::EnableCatalogueCommand(const char* command, bool enabled) {
    tbman.SetCommandEnabled(command, enabled && CatalogueEditable());
}

// Paints one row: background, picture, caption and, for an edit command, a bar as wide as its
// field. A row whose text matches no command of SelCategory gets only the background and caption.
void TfrmTBEdit::lbTBECommandsDrawItem(int index, HDC dc, const RECT& rect, bool selected) {
    const int h = lbTBECommands.ItemHeight();
    const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    {
        platform::Brush brush(CreateSolidBrush(background));
        FillRect(dc, &rect, brush.get());
    }
    const std::string text = lbTBECommands.Item(index);
    const tbCommand* command = nullptr;
    if (SelCategory)
        for (const auto& c : SelCategory->Commands)
            if (c->Caption == text) {
                command = c.get();
                break;
            }
    // The picture gets a square as high as the row, at its left edge; the caption starts at a
    // fixed 25 pixels, whatever the row height.
    if (command) DrawPicture(command->bmap, dc, RECT{rect.left, rect.top, rect.left + h, rect.top + h}, true, background, h);

    // The ampersands are stripped only for display, after the lookup above has used the full
    // caption. DT_NOPREFIX then keeps DrawTextUtf8 from treating any that remain as mnemonic
    // marks.
    const std::string shown = StripAmpersands(text);
    RECT textRect{rect.left + 25, rect.top, rect.right, rect.bottom};
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    platform::DrawTextUtf8(dc, shown, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The device context is the caller's, so its text colour and background mode are put back as
    // they were found.
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);

    if (command && command->Edit) {
        GdiTextMeasurer canvas(dc);
        // The bar begins 3 pixels after the caption. With rect.left 0, a caption 60 pixels wide
        // and EditWidth 100, it runs from 0 + 25 + 60 + 3 = 88 to 188.
        const int left = rect.left + 25 + CaptionTextWidth(canvas, text) + 3;
        RECT sample{left, rect.top + 2, left + command->EditWidth, rect.bottom - 2};
        // GetSysColorBrush returns a brush the system owns, so it is not deleted, unlike the
        // background brush created above.
        FillRect(dc, &sample, GetSysColorBrush(COLOR_3DLIGHT));
    }
}

void TfrmTBEdit::lbTBECatsMouseUp(platform::MouseButton button) {
    if (button != platform::MouseButton::Right || !DesignerMode()) return;
    POINT p{};
    // The popup is placed at the pointer in screen coordinates, which GetCursorPos gives directly.
    GetCursorPos(&p);
    PopupPropertyToolbar("Category Properties", p.x, p.y);
}

void TfrmTBEdit::lbTBECommandsMouseUp(platform::MouseButton button) {
    if (button != platform::MouseButton::Right || !DesignerMode()) return;
    POINT p{};
    GetCursorPos(&p);
    PopupPropertyToolbar("Command Properties", p.x, p.y);
}

void TfrmTBEdit::NewCategory() {
    if (!EditCategories) return;
    const std::string name = UnusedName("New Category", [this](const std::string& n) { return EditCategories->Find(n); });
    // The category must be in EditCategories before its row is selected, because lbTBECatsClick
    // looks it up there by the row's text.
    EditCategories->Add(name);
    lbTBECats.SetItemIndex(lbTBECats.Add(name));
    lbTBECatsClick();
}

// Deletes the selected category with its commands. The commands go one at a time through
// DelCommand, so that the edited toolbars drop their pointers to them before the category is
// destroyed.
void TfrmTBEdit::DeleteCategory() {
    if (!SelCategory || !EditCategories) return;
    tbCategory* category = SelCategory;
    // The number of passes is fixed at the start, and each pass works on the first row, since the
    // rows move up after a deletion. Three commands make three passes; one that throws is used up
    // as well, so the loop ends in any case.
    for (size_t pass = category->Count(); pass > 0; --pass) {
        try {
            lbTBECommands.SetItemIndex(0);
            lbTBECommandsClick();
            DelCommand();
        } catch (...) {
        }
    }
    const int index = lbTBECats.ItemIndex();
    if (index >= 0) SendMessageW(lbTBECats.Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    if (lbTBECats.Count() > 0) lbTBECats.SetItemIndex(0);
    // Cleared before the erase below destroys the category; the local `category` is then used only
    // to find the entry to remove.
    SelCategory = nullptr;
    SelCommand = nullptr;
    auto& items = EditCategories->Items;
    for (auto it = items.begin(); it != items.end(); ++it)
        if (it->get() == category) {
            items.erase(it);
            break;
        }
    // Selects what the first remaining row stands for, or clears and disables the fields when no
    // category is left.
    lbTBECatsClick();
}

void TfrmTBEdit::NewCommand() {
    if (!SelCategory) return;
    // CaptionIsUnique returns false for every caption while no category is selected, which would
    // keep UnusedName counting; the check above rules that out.
    const std::string caption = UnusedName("New Command", [this](const std::string& n) { return !CaptionIsUnique(n); });
    tbCommand& c = SelCategory->Add();
    c.Caption = caption;
    c.bmap = TBm::NoPicture(19);
    lbTBECommands.SetItemIndex(lbTBECommands.Add(c.Caption));
    lbTBECommandsClick();
}

// Compares exactly, including case, and only within the selected category, so commands in
// different categories may share a caption. Without a selected category no caption counts as
// unique.
bool TfrmTBEdit::CaptionIsUnique(const std::string& caption) {
    try {
        if (!SelCategory) return false;
        for (const auto& c : SelCategory->Commands)
            if (c->Caption == caption) return false;
        return true;
    } catch (...) {
        ShowMessage("Error checking command Caption uniqueness...");
        return true;
    }
}

// Removes the selected command from the toolbars, the list and the category, in that order. The
// toolbars hold plain pointers to it, so they have to forget it before the category, which owns
// it, destroys it.
void TfrmTBEdit::DelCommand() {
    if (SelCommand && EditToolbars) {
        tbCommand* gone = SelCommand;
        for (const auto& t : EditToolbars->Items) {
            // Only a toolbar for which ForgetCommand reports true is laid out again, and only if
            // it has a window.
            if (!ForgetCommand(*t, gone)) continue;
            if (auto* window = dynamic_cast<TfrmTB*>(t->Window)) window->Relayout();
        }
    }
    const int index = lbTBECommands.ItemIndex();
    if (index >= 0) SendMessageW(lbTBECommands.Handle(), LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    if (lbTBECommands.Count() > 0) lbTBECommands.SetItemIndex(0);
    if (SelCommand && SelCategory) {
        tbCommand* gone = SelCommand;
        // Cleared before the erase, so that SelCommand does not point at a destroyed command while
        // the category changes.
        SelCommand = nullptr;
        auto& commands = SelCategory->Commands;
        for (auto it = commands.begin(); it != commands.end(); ++it)
            if (it->get() == gone) {
                commands.erase(it);
                break;
            }
    }
    SelCommand = nullptr;
    // Takes the row selected above as the new SelCommand, so a caller that goes on to use
    // SelCommand gets the next command and not the deleted one.
    lbTBECommandsClick();
    RefreshEditedToolbars();
}

void TfrmTBEdit::CategoryMenuCommand(const std::string& strCommand) {
    if (strCommand == "AddCategory") {
        NewCategory();
    } else if (strCommand == "CategoryDel") {
        if (SelCategory && platform::AskBox("Are you sure you want to delete category " + SelCategory->Name, "Toolbars",
                                            platform::DialogButtons::YesNo) == platform::DialogResult::Yes)
            DeleteCategory();
    } else if (strCommand == "CategoryHidden") {
        if (SelCategory) SelCategory->Hidden = !SelCategory->Hidden;
    }
}

// Carries out a click on the command property toolbar. Adding and deleting work without a selected
// command; the other choices change SelCommand. `flgValue` is the clicked button's new Down state
// and matters only for the Button and Edit pair.
void TfrmTBEdit::CommandMenuCommand(const std::string& strCommand, bool flgValue) {
    if (strCommand == "AddCommand") {
        NewCommand();
    } else if (strCommand == "CommandDel") {
        DelCommand();
    } else if (SelCommand) {
        tbCommand& c = *SelCommand;
        if (strCommand == "CommandButton") {
            // Button and Edit behave as a pair of which one is down. Clicking the one already down
            // would release it, so it is pressed again here and the other is released.
            if (!flgValue) tbman.SetCommandDown("CommandButton", true);
            c.Edit = false;
            tbman.SetCommandDown("CommandEdit", false);
            SetEnabledStates("Button");
        } else if (strCommand == "CommandEdit") {
            if (!flgValue) tbman.SetCommandDown("CommandEdit", true);
            c.Edit = true;
            tbman.SetCommandDown("CommandButton", false);
            SetEnabledStates("Edit");
        } else if (strCommand == "CommandToggle") {
            c.Toggle = !c.Toggle;
        } else if (strCommand == "CommandDDSelect") {
            c.DDSelect = !c.DDSelect;
        } else if (strCommand == "CommandShowCaption") {
            c.ShowCaption = !c.ShowCaption;
        } else if (strCommand == "CommandDDArrow") {
            c.DDArrow = !c.DDArrow;
        } else if (strCommand == "ReadOnly") {
            c.ReadOnly = !c.ReadOnly;
        } else if (strCommand == "CommandBitmap") {
            ChooseCommandBitmap();
        }
    }
    // SelCommand is tested afresh, because adding or deleting may have changed it. The toolbars
    // are refreshed first, then the fields are filled again from the command.
    if (SelCommand && EditManager) {
        EditManager->RefreshCommand(SelCommand, true);
        lbTBECommandsClick();
    }
}

void TfrmTBEdit::ChooseCommandBitmap() {
    if (!SelCommand || !odTBEBitmap.Execute()) return;
    try {
        SelCommand->bmap = TBm::FromBmpFile(ReadWholeFile(odTBEBitmap.FileName));
    } catch (const std::exception& e) {
        // The command keeps its picture.
        ShowMessage("The picture '" + odTBEBitmap.FileName + "' could not be read (" + e.what() + ").");
        return;
    }
    // The rows paint their pictures from `bmap`, so the list has to be drawn again to show the new
    // one.
    lbTBECommands.Invalidate();
}

// Stores a text typed into a property field, or puts the old text back when it is refused.
// "CategoryName" is handled first and returns, as it needs no selected command; the other fields
// belong to SelCommand.
void TfrmTBEdit::CommandPropertyChanged(const std::string& strCommand, const std::string& strOldText,
                                        const std::string& strNewText) {
    // A refused text: the user is told why and the field shows the old text again.
    const auto refuse = [this, &strCommand, &strOldText](const std::string& message) {
        ShowMessage(message);
        tbman.SetCommandText(strCommand, strOldText);
    };
    const auto tooLong = [&](const std::string& what, size_t longest) {
        // Counted in characters, as the stored text's extension keeps them.
        if (text::CountCodePoints(strNewText) <= longest) return false;
        // The old text is back in the field once this returns, so a caller that gets true only has
        // to leave the stored value alone.
        refuse(TooLongMessage(what, longest));
        return true;
    };

    if (strCommand == "CategoryName") {
        if (!EditCategories) return;
        if (EditCategories->Find(strNewText)) {
            refuse("Sorry, there is already a category named \"" + strNewText + "\"");
            return;
        }
        if (tooLong("a category name", kLongestCategoryName)) return;
        // The category is found by its old name, and its row below by the same text. Both must
        // change together, because lbTBECatsClick finds a category by the text of its row.
        if (tbCategory* category = EditCategories->Find(strOldText)) category->Name = strNewText;
        for (int i = 0; i < lbTBECats.Count(); ++i)
            if (lbTBECats.Item(i) == strOldText) {
                SetItemText(lbTBECats, i, strNewText);
                break;
            }
        lbTBECats.Invalidate();
        return;
    }

    if (!SelCommand) return;
    tbCommand& c = *SelCommand;
    if (strCommand == "CommandCaption") {
        try {
            if (!CaptionIsUnique(strNewText)) {
                refuse("Sorry, there is already a command captioned \"" + strNewText + "\"");
            } else if (tooLong("a caption", kLongestCaption)) {
            } else {
                c.Caption = strNewText;
                try {
                    // The row has to follow the caption: the lbTBECommandsClick at the end looks
                    // the command up by the row's text and would select nothing if the two
                    // differed.
                    SetItemText(lbTBECommands, lbTBECommands.ItemIndex(), strNewText);
                } catch (...) {
                    ShowMessage("Error getting current lbTBECommands.itemindex");
                }
                lbTBECommands.Invalidate();
            }
        } catch (...) {
            ShowMessage("CommandCaption Error");
        }
    } else if (strCommand == "CommandCommand") {
        if (!tooLong("a command identifier", kLongestCommandText)) c.Command = strNewText;
    } else if (strCommand == "Hint") {
        if (!tooLong("a hint", kLongestCommandText)) c.Hint = strNewText;
    } else if (strCommand == "Shortcut") {
        c.Shortcut = TextToShortcut(strNewText);
        // The field is rewritten from the stored shortcut, so it shows the key as understood and
        // not as typed, or "(None)" when the shortcut has no text.
        tbman.SetCommandText("Shortcut", ShortcutText(c.Shortcut));
    } else if (strCommand == "CommandGroupName") {
        if (!tooLong("a group name", kLongestCommandText)) c.GroupName = strNewText;
    } else if (strCommand == "CommandSubToolbar") {
        if (!tooLong("a sub-menu name", kLongestCommandText)) c.SubToolbar = strNewText;
    } else if (strCommand == "CommandEditWidth") {
        // A whole number of pixels, no wider than any screen.
        size_t used = 0;
        // Stays -1 when stoi throws, for a text without a number or one too large for an int, and
        // so fails the range test below.
        int width = -1;
        try {
            width = std::stoi(strNewText, &used);
        } catch (...) {
        }
        // `used` must cover the whole text: "120" is taken, while "120px" stops after 3 of 5
        // characters and is refused, as is "5000" for being over the limit.
        if (width >= 0 && width <= kWidestEdit && used == strNewText.size()) c.EditWidth = width;
        else tbman.SetCommandText("CommandEditWidth", strOldText);
    }

    // Matches the field names containing "Command", such as "CommandCaption" and
    // "CommandEditWidth"; "Hint" has to be named separately.
    if (strCommand.find("Command") != std::string::npos || strCommand == "Hint") {
        lbTBECommandsClick();
        // lbTBECommandsClick has just set SelCommand anew from the list, so it is tested again
        // before the toolbars are told to refresh the command.
        if (SelCommand && EditManager) EditManager->RefreshCommand(SelCommand, true);
    }
}

}  // namespace kestrel
