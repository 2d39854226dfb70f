// The manager's stored data and arrangement file: the commands and toolbars read from the
// program's resource, the arrangement saved on close and read at the next start (a damaged one
// set aside), and Revert to the copy taken at start.
#include "manager/toolbar_manager.h"

#include <algorithm>

#include "dock/dock_area.h"
#include "model/diagnostics.h"
#include "model/file_io.h"
#include "model/layout_engine.h"
#include "model/toolbar_records.h"
#include "model/win/gdi_canvas.h"
#include "platform/application.h"
#include "platform/wide_text.h"

namespace kestrel {
namespace {

// The commands of a toolbar in display order.
std::vector<const tbCommand*> CommandsOf(const tbToolbar& t) {
    std::vector<const tbCommand*> commands;
    if (t.Groups)
        for (const auto& g : *t.Groups) commands.insert(commands.end(), g->Items.begin(), g->Items.end());
    return commands;
}

// True when the saved arrangement knows the data's toolbar `d`: by its name, or as a toolbar the
// data does not name (the user renamed it) holding the same commands in the same order.
bool Knows(const tbToolbars& saved, const tbToolbars& defaults, const tbToolbar& d) {
    if (saved.Find(d.Name)) return true;
    const auto commands = CommandsOf(d);
    return std::any_of(saved.Items.begin(), saved.Items.end(), [&](const auto& s) {
        return !defaults.Find(s->Name) && CommandsOf(*s) == commands;
    });
}

// Brings a saved arrangement up to date with the command data's toolbars (`defaults`): a toolbar
// it does not know is added as the data has it, and a command that none of its toolbars shows
// but the data's toolbar of the same name does is added to that toolbar's group of the same
// position. Returns how many of the saved toolbars the data knows.
size_t AddWhatTheArrangementLacks(tbToolbars& saved, tbToolbars& defaults, TextMeasurer& canvas) {
    size_t known = 0;
    for (const auto& d : defaults.Items)
        if (Knows(saved, defaults, *d)) ++known;
    auto shown = [&saved](const tbCommand* c) {
        return std::any_of(saved.Items.begin(), saved.Items.end(), [c](const auto& t) { return t->Contains(c); });
    };
    std::vector<std::pair<tbToolbar*, tbCommand*>> added;  // settled first: adding changes what is shown
    for (const auto& d : defaults.Items) {
        tbToolbar* s = saved.Find(d->Name);
        if (!s || !d->Groups) continue;
        for (size_t g = 0; g < d->Groups->size(); ++g)
            for (tbCommand* c : (*d->Groups)[g]->Items)
                if (c->Category && !shown(c)) added.emplace_back(s, c);
    }
    for (const auto& [s, c] : added) {
        if (s->Contains(c)) continue;
        if (!s->Groups) s->Groups = std::make_unique<tbGroups>();
        tbToolbar* d = defaults.Find(s->Name);
        size_t g = 0;
        while (g < d->Groups->size() && !std::count((*d->Groups)[g]->Items.begin(), (*d->Groups)[g]->Items.end(), c)) ++g;
        if (g >= s->Groups->size()) {
            s->Groups->push_back(std::make_unique<tbGroup>());
            g = s->Groups->size() - 1;
        }
        (*s->Groups)[g]->Items.push_back(c);
        BuildLayouts(*s, canvas);
    }
    std::vector<bool> isKnown;
    for (const auto& d : defaults.Items) isKnown.push_back(Knows(saved, defaults, *d));
    for (size_t i = 0; i < defaults.Items.size(); ++i)
        if (!isKnown[i]) saved.Add(std::move(defaults.Items[i]));
    return known;
}

}  // namespace

void TToolbarManager::ResetArrangement() {
    DestroyToolbarWindows();
    Toolbars.ClearToolbars();
    MemoryStream stream(defaultToolbars_);
    if (!defaultToolbars_.empty()) Toolbars.LoadFromStream(OwnerCanvas(), &stream);
    for (const auto& t : Toolbars.Items) {
        if (!t->MainMenu) continue;
        SetControlItems(*t, false, false, false, false, mainMenuIcon_, nullptr);
        BuildLayouts(*t, OwnerCanvas());
    }
    if (windowsMade_) CreateToolbarWindows();
}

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
    // The toolbars as the data has them, for ResetArrangement and for the toolbars a saved
    // arrangement does not know.
    MemoryStream defaults;
    Toolbars.SaveToStream(defaults);
    defaultToolbars_ = defaults.Bytes();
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
    if (!info) {
        ReportError(ErrorKind::MissingCommandData, CommandsResourceName(),
                    "The program holds no command data '" + CommandsResourceName() +
                        "' (an RCDATA resource named after the form's and the manager's Name): the manager has no "
                        "commands.");
        return;
    }
    commandDataFound_ = true;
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
            MemoryStream stream(bytes);
            Toolbars.LoadFromStream(OwnerCanvas(), &stream);
            tbToolbars defaults(&Categories);
            fallback.Seek(0);
            defaults.LoadFromStream(OwnerCanvas(), &fallback);
            // One that knows none of the data's toolbars (empty, or another program's) would
            // leave the user with nothing to work with.
            if (AddWhatTheArrangementLacks(Toolbars, defaults, OwnerCanvas()) > 0 || defaults.Items.empty()) return true;
            reason = "it holds none of this program's toolbars";
        } else {
            reason = "the file is damaged";
        }
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // Keep the bad file for inspection beside the newest few kept before (the oldest of them
    // gives way), and go on with the arrangement from the Commands data.
    Toolbars.ClearToolbars();
    fallback.Seek(0);
    Toolbars.LoadFromStream(OwnerCanvas(), &fallback);
    const std::string message = "The toolbar arrangement in '" + AutoSaveFile + "' could not be read (" + reason +
                                "). " + SetDamagedFileAside(bytes) + "The default toolbars are used.";
    if (!ReportError(ErrorKind::UnreadableArrangement, AutoSaveFile, message)) ShowMessage(message);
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
