// All the controls of the component layer, for a form that uses many of them.
#pragma once

#include "platform/bevel.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/rich_edit.h"
#include "platform/status_bar.h"
