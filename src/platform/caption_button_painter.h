// The caption-button pictures of the main menu bar's window-control items, drawn by the system.
#pragma once

#include "model/toolbar.h"

namespace kestrel {

// Draws the caption buttons with DrawFrameControl into 16 x 16 pictures.
class GdiCaptionButtonPainter final : public CaptionButtonPainter {
public:
    TBm Paint(CaptionButton button) override;
};

}  // namespace kestrel
