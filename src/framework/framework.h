// The framework as a whole: the toolbar windows, dock areas and managers, and the layers built on
// them. Below the manager nothing knows the layers above it; ConnectFramework hands them down:
// screen readers then reach the toolbars through their accessible objects and win events, and
// "Customise..." in the Toolbars menu opens the customise dialog. A program calls it once at
// start, before its first manager is made; without it the toolbars work, with neither.
// Deprecated for programs: kestrel::Library (framework/library.h) calls it.
#pragma once

namespace kestrel {

void ConnectFramework();

}  // namespace kestrel
