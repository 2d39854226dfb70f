#include "accessibility/window_objects.h"

namespace kestrel {
namespace access {

bool AnswerGetObject(TfrmTB&, WPARAM, LPARAM, LRESULT&) { return false; }
bool AnswerGetObject(TToolbarDockArea&, WPARAM, LPARAM, LRESULT&) { return false; }

}  // namespace access
}  // namespace kestrel
