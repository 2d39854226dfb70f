#pragma once

#include <windows.h>

namespace kestrel {

class TfrmTB;
class TToolbarDockArea;

namespace access {

// WM_GETOBJECT for a toolbar window or a dock area. Returns true and sets `result` when the
// request is for the client object, which is then served by our own accessible object; false
// passes the request on to the default handling (the system's window objects).
bool AnswerGetObject(TfrmTB& window, WPARAM flags, LPARAM objectId, LRESULT& result);
bool AnswerGetObject(TToolbarDockArea& area, WPARAM flags, LPARAM objectId, LRESULT& result);

}  // namespace access
}  // namespace kestrel
