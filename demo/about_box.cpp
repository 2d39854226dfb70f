#include "demo/about_box.h"

namespace kestrel::demo {

TAboutBox::TAboutBox(platform::Component* owner) : Form(owner) {
    Name = "AboutBox";
    Border = platform::BorderStyle::Dialog;
    CenterOnScreen = true;
    SetBounds(0, 0, 300, 200);
    SetVisible(false);
}

}  // namespace kestrel::demo
