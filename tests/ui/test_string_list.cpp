// The string list: exact look-ups, objects, deletion and the locale's case-insensitive sort.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/string_list.h"

namespace kestrel::test {
namespace {

using platform::StringList;

// Checks that positions, texts and attached object pointers stay together while a string list is
// filled, searched, cut down, sorted and copied. Look-up is exact and gives the first match or -1,
// whereas sorting goes through a comparison that ignores case. The objects are addresses of
// locals, compared but never dereferenced.
TEST(StringListTest, AddsLooksUpAndDeletes) {
    StringList list;
    int one = 1, two = 2;
    EXPECT_EQ(list.Add("Arial"), 0);
    EXPECT_EQ(list.AddObject("arial", &one), 1);
    EXPECT_EQ(list.AddObject("Arial", &two), 2);
    EXPECT_EQ(list.Count(), 3);

    struct Case {
        const char* text;
        int index;
    };
    const Case cases[] = {{"Arial", 0}, {"arial", 1}, {"ARIAL", -1}, {"Arial ", -1}, {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(list.IndexOf(c.text), c.index) << '"' << c.text << '"';

    EXPECT_EQ(list.Objects(0), nullptr);
    EXPECT_EQ(list.Objects(1), &one);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], "arial");
    // Deleting index 0 moves the second "Arial" from 2 to 1, and its object moves with it.
    EXPECT_EQ(list.IndexOf("Arial"), 1);
    EXPECT_EQ(list.Objects(1), &two);

    // With two entries left the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (int bad : {-1, 2, 100}) {
        EXPECT_THROW(list[bad], std::out_of_range) << bad;
        EXPECT_THROW(list.Delete(bad), std::out_of_range) << bad;
    }
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringListTest, SortIgnoresCaseAndKeepsDuplicates) {
    StringList list;
    int marker = 7;
    for (const char* name : {"Wingdings", "arial", "Tahoma", "Arial", "MS Sans Serif", "tahoma", "Arial"})
        list.Add(name);
    list.AddObject("courier", &marker);
    list.Sort();
    // Names that differ only in case keep the order they were added in: "arial" came before
    // "Arial", and "Tahoma" before "tahoma".
    const std::vector<std::string> expected{"arial",  "Arial",  "Arial",         "courier",
                                            "MS Sans Serif", "Tahoma", "tahoma", "Wingdings"};
    EXPECT_EQ(list.Strings(), expected);
    EXPECT_EQ(list.Objects(list.IndexOf("courier")), &marker);
}

TEST(StringListTest, AssignCopiesTextsAndObjects) {
    StringList source, target;
    int object = 0;
    source.AddObject("one", &object);
    source.Add("two");
    target.Add("old");
    target.Assign(source);
    EXPECT_EQ(target.Strings(), source.Strings());
    EXPECT_EQ(target.Objects(0), &object);
    // Growing the source afterwards shows that the target has a list of its own; the object
    // pointers are the same.
    source.Add("three");
    EXPECT_EQ(target.Count(), 2);
}

TEST(StringListTest, CompareTextIgnoresCaseOnly) {
    using platform::CompareTextUserLocale;
    EXPECT_EQ(CompareTextUserLocale("abc", "ABC"), 0);
    EXPECT_LT(CompareTextUserLocale("abc", "ABD"), 0);
    EXPECT_GT(CompareTextUserLocale("b", "A"), 0);
    EXPECT_LT(CompareTextUserLocale("", "a"), 0);
}

}  // namespace
}  // namespace kestrel::test
