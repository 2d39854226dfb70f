// TAboutBox: the editor's about box.
#pragma once

#include "platform/form.h"

namespace kestrel::demo {

class TAboutBox : public platform::Form {
public:
    explicit TAboutBox(platform::Component* owner);
};

}  // namespace kestrel::demo
