/*
 * Serves equal-sized blocks from large chunks. Allocate tries the free list first, then the
 * untouched rest of the newest chunk, and only then gets another chunk; Free pushes onto the list.
 * Both hold the same spin lock, so threads can share a pool, while the destructor takes no lock.
 */
#include "model/block_pool.h"

#include <algorithm>
#include <new>

namespace kestrel {

class BlockPool::Lock {
public:
    explicit Lock(std::atomic_flag& busy) : busy_(busy) {
        while (busy_.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Lock() { busy_.clear(std::memory_order_release); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    std::atomic_flag& busy_;
};

namespace {
constexpr size_t kAlign = alignof(std::max_align_t);
}  // namespace

// A freed block stores its list link in its own bytes, so it must hold at least a pointer. With
// 16-byte alignment, a 20-byte request becomes 32.
BlockPool::BlockPool(size_t blockSize, size_t blocksPerChunk)
    : blockSize_((std::max(blockSize, sizeof(FreeBlock)) + kAlign - 1) / kAlign * kAlign),
      blocksPerChunk_(blocksPerChunk ? blocksPerChunk : 1) {}

BlockPool::~BlockPool() {
    while (chunks_) {
        FreeBlock* chunk = chunks_;
        chunks_ = chunk->next;
        ::operator delete(chunk);
    }
}

void* BlockPool::Allocate() {
    Lock lock(busy_);
    if (free_) {
        FreeBlock* block = free_;
        free_ = block->next;
        return block;
    }
    // If operator new raises here, no field has changed yet and the lock is released on unwinding.
    if (unusedBlocks_ == 0) {
        // A chunk is a header that links the chunks, then its blocks. Chunks live as long as the
        // pool: their blocks go round the free list.
        auto* chunk = static_cast<std::byte*>(::operator new(kAlign + blockSize_ * blocksPerChunk_));
        auto* header = reinterpret_cast<FreeBlock*>(chunk);
        header->next = chunks_;
        chunks_ = header;
        unused_ = chunk + kAlign;
        unusedBlocks_ = blocksPerChunk_;
    }
    void* block = unused_;
    unused_ += blockSize_;
    --unusedBlocks_;
    return block;
}

void BlockPool::Free(void* block) noexcept {
    if (!block) return;
    Lock lock(busy_);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_;
    free_ = freed;
}

}  // namespace kestrel
