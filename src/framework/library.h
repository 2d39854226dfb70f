// kestrel::Library: what a program makes once, before its first toolbar manager, and keeps until
// its message loop has ended. It replaces the three start and stop calls a program used to make by
// hand (CreateDrawingObjects, ConnectFramework; DestroySharedWindows, DestroyDrawingObjects).
#pragma once

#include <windows.h>

namespace kestrel {

/// The framework's program-wide resources, held for as long as the object lives.
///
/// Make one at the start of WinMain, before the first form carrying a TToolbarManager, and let it
/// go out of scope after the message loop has ended and every form is freed:
///
/// @code
/// int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
///     kestrel::Library lib(instance);
///     MyForm form;            // carries a kestrel::TToolbarManager
///     form.FinishCreate();
///     form.Show();
///     return kestrel::platform::Application::Instance().Run();
/// }
/// @endcode
///
/// Making it loads the glyphs and brushes every toolbar draws with (from `resources`, the module
/// whose bitmaps hold them; a bitmap that fails to load stays empty and its glyph is not drawn),
/// connects screen-reader access and the customise dialog. Freeing it frees the customise dialog,
/// the shared drop-down list window and the drawing objects. One Library at a time: making a
/// second while one lives raises std::logic_error. Neither copied nor moved.
class Library {
public:
    /// Makes the program-wide resources; `resources` is the module holding the toolbar glyphs
    /// (the program's own, where kestrel_add_command_data linked them).
    explicit Library(HINSTANCE resources);
    /// Frees them; every form carrying a manager must be freed first.
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    /// True while a Library object lives.
    static bool Alive();
};

}  // namespace kestrel
