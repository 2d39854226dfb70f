// Fixed-size blocks for objects that are made by the thousand: carved from large chunks, and a
// freed block is kept for the next object instead of going back to the heap.
#pragma once

#include <atomic>
#include <cstddef>

namespace kestrel {

class BlockPool {
public:
    // Blocks of `blockSize` bytes (suitably aligned for any object), `blocksPerChunk` to a chunk.
    BlockPool(size_t blockSize, size_t blocksPerChunk);
    ~BlockPool();  // frees every chunk: no block may be in use any more
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate();             // raises std::bad_alloc
    void Free(void* block) noexcept;  // a block from Allocate, or null

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    class Lock;

    const size_t blockSize_;
    const size_t blocksPerChunk_;
    std::atomic_flag busy_ = ATOMIC_FLAG_INIT;
    FreeBlock* free_ = nullptr;
    FreeBlock* chunks_ = nullptr;  // newest first, linked through each chunk's header
    std::byte* unused_ = nullptr;  // the rest of the newest chunk, never handed out yet
    size_t unusedBlocks_ = 0;
};

}  // namespace kestrel
