// The manager's stored data and arrangement file: the commands and toolbars read from the
// program's resource, the arrangement saved on close and read at the next start (a damaged one
// set aside), and Revert to the copy taken at start.
#include "manager/toolbar_manager.h"

#include "dock/dock_area.h"
#include "model/diagnostics.h"
#include "model/file_io.h"
#include "model/layout_engine.h"
#include "model/toolbar_records.h"
#include "model/win/gdi_canvas.h"
#include "platform/application.h"
#include "platform/wide_text.h"

namespace kestrel {

void TToolbarManager::Revert() {
    try {
        const bool fromCopy = !RevertFile.empty() && FileExists(RevertFile);
        // Without a copy the records stay: the docked ones go back into the areas they are in.
        if (!fromCopy)
            for (const auto& t : Toolbars.Items)
                if (t->Docked) t->DockNo = DockAreaNumber(dynamic_cast<TToolbarDockArea*>(t->DockArea));
        DestroyToolbarWindows();
        if (fromCopy) {
            Toolbars.ClearToolbars();
            Toolbars.LoadFromFile(OwnerCanvas(), RevertFile);
        }
        CreateToolbarWindows();
    } catch (...) {
        ShowMessage("Exception Reverting...");
    }
}

void TToolbarManager::ReadData(ByteStream& stream) {
    WriteTrace("Reading Toolbar data for form '" + ownerForm_->Caption() + "'");
    static GdiSystemColours colours;
    Categories.Colours = &colours;
    Categories.ReadData(stream);
    Toolbars.ReadData(OwnerCanvas(), stream);
    for (const auto& t : Toolbars.Items) {
        if (!t->MainMenu) continue;
        SetControlItems(*t, false, false, false, false, mainMenuIcon_, nullptr);
        BuildLayouts(*t, OwnerCanvas());
    }
}

void TToolbarManager::WriteData(ByteStream& stream) { WriteCommandData(stream, Categories, Toolbars); }

std::string TToolbarManager::CommandsResourceName() const { return ownerForm_->Name + "_" + Name; }

void TToolbarManager::ReadStoredData() {
    if (contextMenu_) return;
    HMODULE module = platform::Application::Instance().Module;
    HRSRC info = FindResourceW(module, platform::Widen(CommandsResourceName()).c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!info) return;
    HGLOBAL loaded = LoadResource(module, info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return;
    MemoryStream stream(data, SizeofResource(module, info));
    try {
        ReadData(stream);
    } catch (const std::exception& e) {
        platform::Application::Instance().HandleException(&e);
    }
}

bool TToolbarManager::LoadAutoSaveFile() {
    MemoryStream fallback;
    Toolbars.SaveToStream(fallback);
    std::string reason;
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadArrangementFile(AutoSaveFile);
        if (IsLoadableArrangement(bytes)) {
            Toolbars.ClearToolbars();
            MemoryStream stream(std::move(bytes));
            Toolbars.LoadFromStream(OwnerCanvas(), &stream);
            return true;
        }
        reason = "the file is damaged";
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // Keep the bad file for inspection beside the newest few kept before (the oldest of them
    // gives way), and go on with the arrangement from the Commands data.
    Toolbars.ClearToolbars();
    fallback.Seek(0);
    Toolbars.LoadFromStream(OwnerCanvas(), &fallback);
    ShowMessage("The toolbar arrangement in '" + AutoSaveFile + "' could not be read (" + reason + "). " +
                SetDamagedFileAside(bytes) + "The default toolbars are used.");
    return false;
}

std::string TToolbarManager::SetDamagedFileAside(const std::vector<uint8_t>& bytes) {
    const AsideName aside = AsideFileName(AutoSaveFile + ".bad", kKeptDamagedFiles);
    if (aside.name.empty()) return "It could not be kept: every name for a copy is taken by a folder. ";
    const std::string where =
        "'" + aside.name + "'" + (aside.replaces ? " in place of the oldest copy kept before" : "") + ". ";
    std::string error;
    if (RenameOver(AutoSaveFile, aside.name, error)) return "It was renamed to " + where;
    // Where it cannot be renamed (held open elsewhere), a copy of what was read is kept.
    if (!bytes.empty()) {
        try {
            WriteFileAtomically(aside.name, bytes);
            return "A copy of it was kept as " + where;
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    return "It could not be kept aside (" + error + "). ";
}

}  // namespace kestrel
