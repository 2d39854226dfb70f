// The longest names and texts the stored forms keep whole. The customise dialog refuses longer
// ones: cut short when saved, they would no longer match what refers to them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "model/catalogue.h"
#include "model/toolbar_records.h"

namespace kestrel {

constexpr size_t kLongestToolbarName = kToolbarNameField - 1;
constexpr size_t kLongestCategoryName = kCategoryNameField - 1;
// An arrangement names the commands of a toolbar by their captions.
constexpr size_t kLongestCaption = std::min(kCommandTextField, kToolbarCommandField) - 1;
constexpr size_t kLongestCommandText = kCommandTextField - 1;

// "Sorry, <what> can have at most <n> characters."
inline std::string TooLongMessage(const std::string& what, size_t longest) {
    return "Sorry, " + what + " can have at most " + std::to_string(longest) + " characters.";
}

}  // namespace kestrel
