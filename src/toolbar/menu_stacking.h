// An open menu stays above every other window: a toolbar window shown while menus are open (one
// shown from the Toolbars menu, whose entries keep it open) goes below them.
#pragma once

namespace kestrel {

class TfrmTB;

// Puts `shown`, a toolbar window just shown, below the open menus of this thread (dropped menus
// and right-click menus) where it has come above them.
void KeepOpenMenusOnTop(TfrmTB& shown);

}  // namespace kestrel
