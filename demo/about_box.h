// TAboutBox: the editor's about box, with the machine's physical memory and memory load as
// they were when the box was made.
#pragma once

#include <cstdint>

#include "platform/controls.h"
#include "platform/form.h"

namespace kestrel::demo {

class TAboutBox : public platform::Form {
public:
    explicit TAboutBox(platform::Component* owner);

    // Parts, all owned by the form.
    platform::Image* Image1 = nullptr;
    platform::Label* Label2 = nullptr;
    platform::Label* Label5 = nullptr;
    platform::Bevel* Bevel1 = nullptr;
    platform::Label* Label3 = nullptr;
    platform::Label* PhysMem = nullptr;
    platform::Label* Label4 = nullptr;
    platform::Label* FreeRes = nullptr;
    platform::Button* OKButton = nullptr;

    // Fills the memory figures from the system's memory status.
    void FormCreate();
    // Shows total physical memory (bytes) and the memory load (percent).
    void ShowMemory(uint64_t totalPhysicalBytes, int memoryLoad);

private:
    platform::Label& AddLabel(int left, int top, COLORREF color, const std::string& caption);
};

// The thousands separator of the user's locale.
std::string UserThousandSeparator();

}  // namespace kestrel::demo
