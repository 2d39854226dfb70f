// The pool of fixed-size blocks that commands are made in.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "model/block_pool.h"
#include "model/catalogue.h"

namespace kestrel {
namespace {

// Ten blocks from chunks of three need four chunks, 3 + 3 + 3 + 1. A size of 40 is no multiple of
// 16, so where the strictest alignment is 16 the pool has to space its blocks wider than asked.
TEST(BlockPool, BlocksAreDistinctAlignedAndWholeAcrossChunks) {
    BlockPool pool(40, 3);  // chunks of three, so that several chunks are made
    std::vector<uint8_t*> blocks;
    for (int i = 0; i < 10; ++i) {
        auto* b = static_cast<uint8_t*>(pool.Allocate());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(std::max_align_t), 0u);
        // Fills the whole block with its own number, so that a block reaching into a neighbour
        // changes bytes that are checked later.
        std::memset(b, i, 40);
        blocks.push_back(b);
    }
    // Compared only after the last block is filled; a check inside the first loop would miss
    // damage done by later blocks.
    for (int i = 0; i < 10; ++i)
        for (int k = 0; k < 40; ++k) ASSERT_EQ(blocks[static_cast<size_t>(i)][k], i) << "block " << i << " overlaps another";
    for (uint8_t* b : blocks) pool.Free(b);
}

// The chunk of four still has unused blocks when a is freed, yet the freed one must be given out
// first. Freeing null in between must add nothing to the free blocks, or the next Allocate would
// not return a.
TEST(BlockPool, FreedBlocksAreGivenOutAgain) {
    BlockPool pool(16, 4);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    pool.Free(a);
    pool.Free(nullptr);
    EXPECT_EQ(pool.Allocate(), a);
    pool.Free(b);
    EXPECT_EQ(pool.Allocate(), b);
}

// The first category is freed during round 1, so the 600 commands of round 2 may be made in its
// blocks. Two categories of 600 are left, which gives the 1200 addresses counted at the end.
TEST(BlockPool, CommandsComeAndGo) {
    std::vector<std::unique_ptr<tbCategory>> categories;
    for (int round = 0; round < 3; ++round) {
        categories.push_back(std::make_unique<tbCategory>());
        for (int i = 0; i < 600; ++i) categories.back()->Add().Caption = "Command " + std::to_string(i);
        if (round == 1) categories.front().reset();  // frees a whole category between rounds
    }
    std::set<const tbCommand*> seen;
    for (const auto& category : categories) {
        // The category that was reset leaves a null entry in the vector.
        if (!category) continue;
        for (size_t i = 0; i < category->Count(); ++i) {
            EXPECT_EQ((*category)[i].Caption, "Command " + std::to_string(i));
            EXPECT_EQ((*category)[i].Category, category.get());
            // The insertion fails when the address is already in the set, that is, when two live
            // commands share one block.
            EXPECT_TRUE(seen.insert(&(*category)[i]).second);
        }
    }
    EXPECT_EQ(seen.size(), 1200u);
}

}  // namespace
}  // namespace kestrel
