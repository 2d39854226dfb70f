// An ordered list of strings, each with an optional object pointer (not owned). Look-ups are
// exact and case-sensitive; Sort orders case-insensitively in the user's locale and keeps
// duplicates (equal strings keep their order).
#pragma once

#include <string>
#include <vector>

namespace kestrel::platform {

class StringList {
public:
    // Both return the index of the new entry.
    int Add(const std::string& text) { return AddObject(text, nullptr); }
    int AddObject(const std::string& text, void* object);
    // The first entry equal to `text`, or -1.
    int IndexOf(const std::string& text) const;
    // Raise std::out_of_range for an index outside the list.
    void Delete(int index);
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    const std::string& operator[](int index) const;
    void* Objects(int index) const;
    void Sort();
    // Makes this list a copy of `source`, objects included.
    void Assign(const StringList& source) { entries_ = source.entries_; }

    std::vector<std::string> Strings() const;

private:
    struct Entry {
        std::string text;
        void* object;
    };
    const Entry& At(int index) const;

    std::vector<Entry> entries_;
};

// The platform's case-insensitive comparison in the user's locale: < 0, 0 or > 0.
int CompareTextUserLocale(const std::string& a, const std::string& b);

}  // namespace kestrel::platform
