// Looking commands up by caption across a catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/caption_index.h"

namespace kestrel {
namespace {

// Each category is a list of captions.
tbCategories Catalogue(const std::vector<std::vector<std::string>>& captions) {
    tbCategories cats;
    for (size_t k = 0; k < captions.size(); ++k) {
        tbCategory& category = cats.Add("C" + std::to_string(k));
        for (const std::string& caption : captions[k]) category.Add().Caption = caption;
    }
    return cats;
}

std::vector<tbCommand*> Find(const CaptionIndex& index, const std::string& caption) {
    std::vector<tbCommand*> out;
    index.Find(caption, out);
    return out;
}

TEST(CaptionIndex, FindsTheFirstCommandOfEachCategoryInCatalogueOrder) {
    const tbCategories cats = Catalogue({
        {"A", "B", "A"},  // the second "A" of a category is never found
        {"C"},            // no "A" here
        {},               // an empty category
        {"A", "", "A"},   // an empty caption is a caption like any other
        {"B", "A"},
    });
    const CaptionIndex index(cats);
    const struct {
        const char* caption;
        std::vector<tbCommand*> expected;
    } cases[] = {
        {"A", {&cats[0][0], &cats[3][0], &cats[4][1]}},
        {"B", {&cats[0][1], &cats[4][0]}},
        {"C", {&cats[1][0]}},
        {"", {&cats[3][1]}},
        {"a", {}},  // captions match exactly
        {"D", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Find(index, c.caption), c.expected) << '"' << c.caption << '"';
}

TEST(CaptionIndex, AppendsToWhatTheListHolds) {
    const tbCategories cats = Catalogue({{"A"}});
    const CaptionIndex index(cats);
    std::vector<tbCommand*> out{nullptr};
    index.Find("A", out);
    EXPECT_EQ(out, (std::vector<tbCommand*>{nullptr, &cats[0][0]}));
}

TEST(CaptionIndex, EmptyCatalogueFindsNothing) {
    const tbCategories cats;
    const CaptionIndex index(cats);
    EXPECT_TRUE(Find(index, "A").empty());
    EXPECT_TRUE(Find(index, "").empty());
}

// Many captions, so that lookups probe past occupied slots; every one is found exactly where it
// is, and captions that differ only slightly are told apart.
TEST(CaptionIndex, LargeCatalogue) {
    std::vector<std::vector<std::string>> captions(50);
    for (size_t k = 0; k < captions.size(); ++k)
        for (int i = 0; i < 200; ++i) captions[k].push_back("Item " + std::to_string(k * 200 + i % 150));
    const tbCategories cats = Catalogue(captions);
    const CaptionIndex index(cats);
    for (size_t k = 0; k < captions.size(); ++k) {
        for (int i = 0; i < 150; ++i) {
            const std::vector<tbCommand*> found = Find(index, captions[k][static_cast<size_t>(i)]);
            ASSERT_EQ(found.size(), 1u) << k << " " << i;
            EXPECT_EQ(found[0], &cats[k][static_cast<size_t>(i)]);
        }
    }
    EXPECT_TRUE(Find(index, "Item 10000").empty());
    EXPECT_TRUE(Find(index, "Item ").empty());
}

}  // namespace
}  // namespace kestrel
