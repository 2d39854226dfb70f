#include "platform/string_list.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "platform/api_error.h"
#include "platform/wide_text.h"

namespace kestrel::platform {

int CompareTextUserLocale(const std::string& a, const std::string& b) {
    const std::wstring wideA = Widen(a), wideB = Widen(b);
    const int result = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wideA.data(), static_cast<int>(wideA.size()),
                                      wideB.data(), static_cast<int>(wideB.size()));
    if (result == 0) throw LastApiFailure("CompareString");
    return result - CSTR_EQUAL;
}

int StringList::AddObject(const std::string& text, void* object) {
    entries_.push_back({text, object});
    return Count() - 1;
}

int StringList::IndexOf(const std::string& text) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].text == text) return static_cast<int>(i);
    return -1;
}

const StringList::Entry& StringList::At(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return entries_[static_cast<size_t>(index)];
}

void StringList::Delete(int index) {
    // Called for its range check alone, since erasing at a bad position is undefined.
    At(index);
    entries_.erase(entries_.begin() + index);
}

// The reference points into the list, so adding, deleting or sorting can make it invalid or change
// its text.
const std::string& StringList::operator[](int index) const { return At(index).text; }

void* StringList::Objects(int index) const { return At(index).object; }

// "b", "A", "a" become "A", "a", "b": the two that compare equal keep their order.
void StringList::Sort() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return CompareTextUserLocale(a.text, b.text) < 0; });
}

std::vector<std::string> StringList::Strings() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.text);
    return out;
}

}  // namespace kestrel::platform
