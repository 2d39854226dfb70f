// The manager's typed command events and the errors it reports to the host: handlers attached
// by command identifier, told how the command was chosen; and one way for every error to reach
// the host (a trace line, then OnError).
#include <algorithm>

#include "manager/toolbar_manager.h"
#include "model/diagnostics.h"
#include "toolbar/pointer.h"
#include "toolbar/toolbar_window.h"

namespace kestrel {

CommandListener TToolbarManager::OnCommand(const std::string& command, CommandHandler handler) {
    if (!handler) return 0;
    listeners_.push_back({++lastListener_, command, std::move(handler)});
    return lastListener_;
}

bool TToolbarManager::Detach(CommandListener listener) {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                 [listener](const Listener& l) { return l.id == listener; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

void TToolbarManager::RunHandlers(const CommandEvent& event) {
    // A handler may attach or detach handlers, or free the manager: the list is taken first, each
    // one runs only while it is still attached, and none once the manager is gone.
    const std::vector<Listener> attached = listeners_;
    const std::weak_ptr<const bool> life = Life();
    for (const Listener& l : attached) {
        if (!l.command.empty() && l.command != event.Command) continue;
        if (life.expired()) return;
        const bool still = std::any_of(listeners_.begin(), listeners_.end(),
                                       [&l](const Listener& x) { return x.id == l.id; });
        if (still) l.handler(event);
    }
}

void TToolbarManager::CommandSelected(const std::string& category, const std::string& command,
                                      const std::string& caption, bool value) {
    CommandSelected(category, command, caption, value, CommandSource::Click);
}

void TToolbarManager::CommandSelected(const std::string& category, const std::string& command,
                                      const std::string& caption, bool value, CommandSource source) {
    const std::weak_ptr<const bool> life = Life();
    if (OnCommandSelected) OnCommandSelected(this, category, command, caption, value);
    if (life.expired() || listeners_.empty()) return;
    std::string text;
    if (tbCategory* c = Categories.Find(category))
        for (const auto& cmd : c->Commands)
            if (cmd->Command == command && cmd->Caption == caption) text = cmd->Text;
    RunHandlers(CommandEvent{*this, category, command, caption, source, value, text, std::string()});
}

void TToolbarManager::EditChanged(const tbCommand& command, const std::string& oldText, const std::string& newText) {
    const std::weak_ptr<const bool> life = Life();
    const std::string category = command.Category ? command.Category->Name : std::string();
    const std::string identifier = command.Command;
    const std::string caption = command.Caption;
    const bool down = command.Down;
    if (OnEditChanged) OnEditChanged(this, category, identifier, oldText, newText);
    if (life.expired() || listeners_.empty()) return;
    RunHandlers(CommandEvent{*this, category, identifier, caption, CommandSource::Edit, down, newText, oldText});
}

bool TToolbarManager::ExecuteCommand(const std::string& command) {
    tbCommand* cmd = FindCommand(command);
    if (!cmd) {
        ReportError(ErrorKind::UnknownCommand, command, "There is no command '" + command + "'.");
        return false;
    }
    // Through a window showing it when there is one: a toggle then changes and repaints as under
    // a click. Without one, the same rule here.
    for (const auto& t : Toolbars.Items) {
        auto* window = dynamic_cast<TfrmTB*>(t->Window);
        if (!window || !t->Contains(cmd)) continue;
        if (cmd->Toggle) ToggleCommand(*window, *cmd, CommandSource::Program);
        else FireCommand(*window, cmd->Command, cmd->Caption, CommandSource::Program);
        return true;
    }
    if (cmd->Toggle) cmd->Down = !cmd->Down;
    const std::string category = cmd->Category ? cmd->Category->Name : std::string();
    CommandSelected(category, cmd->Command, cmd->Caption, cmd->Down, CommandSource::Program);
    return true;
}

bool TToolbarManager::ReportError(ErrorKind kind, const std::string& subject, const std::string& message) {
    WriteTrace("Error: " + message);
    if (!OnError) return false;
    OnError(FrameworkError{kind, subject, message});
    return true;
}

}  // namespace kestrel
