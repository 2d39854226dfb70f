// The common dialogs of the component layer, for a form that uses several of them.
#pragma once

#include "platform/file_dialogs.h"
#include "platform/font_dialog.h"
#include "platform/print_dialog.h"
