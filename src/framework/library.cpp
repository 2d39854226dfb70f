/*
 * Ties program-wide set-up and teardown to one object's lifetime, with a flag refusing a second.
 */
#include "framework/library.h"

#include <stdexcept>

#include "framework/framework.h"
#include "manager/program_state.h"
#include "toolbar/painting.h"

namespace kestrel {
namespace {

bool alive = false;

}  // namespace

Library::Library(HINSTANCE resources) {
    if (alive) throw std::logic_error("kestrel::Library: one is alive already");
    CreateDrawingObjects(resources);
    ConnectFramework();
    // Set last: if a step above throws, the destructor never runs to clear it.
    alive = true;
}

Library::~Library() {
    DestroySharedWindows();
    DestroyDrawingObjects();
    alive = false;
}

bool Library::Alive() { return alive; }

}  // namespace kestrel
