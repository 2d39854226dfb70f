// The system's own text for an error code, for messages a user reads.
#pragma once

#include <string>

namespace kestrel {

// The system's text for the error `code` (as GetLastError or a registry call gives it), one line
// without the trailing line break, such as "Access is denied."; "Error <code>." when the system
// has no text for it.
std::string SystemErrorText(unsigned long code);

}  // namespace kestrel
