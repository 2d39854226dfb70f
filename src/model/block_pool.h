// Fixed-size blocks for objects that are made by the thousand: carved from large chunks, and a
// freed block is kept for the next object instead of going back to the heap.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>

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

// Under the address sanitizer every object keeps its own allocation, so that a use after freeing
// is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolBlocks = false;
#else
constexpr bool kPoolBlocks = true;
#endif

// The pool of one block size that is never freed: objects from it may outlive every other static
// object.
template <size_t Size>
BlockPool& SharedBlockPool() {
    static BlockPool* pool = new BlockPool(Size, 256);
    return *pool;
}

// An allocator that takes single objects from the shared pool of their size, for containers and
// shared pointers of objects made by the thousand.
template <class T>
class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(size_t n) {
        if (!kPoolBlocks || n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(SharedBlockPool<sizeof(T)>().Allocate());
    }
    void deallocate(T* object, size_t n) noexcept {
        if (!kPoolBlocks || n != 1) {
            ::operator delete(object);
            return;
        }
        SharedBlockPool<sizeof(T)>().Free(object);
    }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const { return true; }
    template <class U>
    bool operator!=(const PoolAllocator<U>&) const { return false; }
};

}  // namespace kestrel
