// The accessibility runtime's functions, called through oleacc loaded when an accessibility
// client first asks a window for its object: most runs of a program never need it.
#pragma once

#include <windows.h>
#include <oleacc.h>

namespace kestrel::access {

// As the system functions of the same names; E_FAIL when oleacc cannot be loaded.
LRESULT LresultFromObject(REFIID iid, WPARAM flags, IUnknown* object);
HRESULT AccessibleObjectFromWindow(HWND window, DWORD objectId, REFIID iid, void** object);

}  // namespace kestrel::access
