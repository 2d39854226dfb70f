#include "large_pages.h"

#include "model/file_io.h"

#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#endif

namespace kestrel::tools {

#if defined(__linux__)
namespace {

constexpr size_t kLargePage = size_t{2} << 20;
// Files below this size are read into the heap: a large page would be mostly empty.
constexpr size_t kLargeFile = size_t{1} << 20;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

std::string Why(int error) { return error ? std::strerror(error) : "unknown error"; }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Anonymous memory of `size` bytes (a multiple of the large page) that begins on a large page
// and is asked for in large pages; null when it cannot be had.
uint8_t* MapLargePages(size_t size) {
    void* p = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(p);
    const uintptr_t aligned = RoundUp(start, kLargePage);
    if (aligned > start) munmap(p, aligned - start);
    const uintptr_t end = start + size + kLargePage;
    if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<uint8_t*>(aligned);
}

// Reads from `fd` to its end into memory of large pages, starting with room for `expected` bytes.
// False when the memory could not be had (nothing has been read then).
bool ReadToEnd(int fd, size_t expected, const std::string& fileName, SharedBytes& out) {
    size_t capacity = RoundUp(expected + 1, kLargePage);  // + 1: the end is seen without growing
    uint8_t* data = MapLargePages(capacity);
    if (!data) return false;
    auto owner = std::shared_ptr<uint8_t>(data, [capacity](uint8_t* d) { munmap(d, capacity); });
    size_t size = 0;
    for (;;) {
        if (size == capacity) {  // the file grew while it was read: move to twice the room
            uint8_t* larger = MapLargePages(2 * capacity);
            if (!larger) throw std::bad_alloc();
            std::memcpy(larger, data, size);
            capacity *= 2;
            data = larger;
            owner = std::shared_ptr<uint8_t>(data, [capacity](uint8_t* d) { munmap(d, capacity); });
        }
        const ssize_t n = read(fd, data + size, capacity - size);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw StreamError("Cannot read file \"" + fileName + "\"");
        }
        size += static_cast<size_t>(n);
    }
    out = SharedBytes(std::shared_ptr<const void>(owner), data, size);
    return true;
}

}  // namespace

SharedBytes ReadWholeFileInLargePages(const std::string& fileName) {
    struct stat st;
    if (stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) < kLargeFile)
        return SharedBytes(ReadWholeFile(fileName));
    const FileDescriptor fd(open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throw StreamError("Cannot open file \"" + fileName + "\". " + Why(errno));
    // The size it has now, which may differ from the one just seen.
    const size_t expected = fstat(fd.get(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    SharedBytes bytes;
    if (!ReadToEnd(fd.get(), expected, fileName, bytes)) return SharedBytes(ReadWholeFile(fileName));
    return bytes;
}

void PrepareHeapForLargeData(size_t bytes) {
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 33)
    static bool prepared = false;
    if (prepared || bytes < kLargePage) return;
    prepared = true;
    // Every block comes from the one heap (none is mapped on its own) and the heap is never
    // given back during the run.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, INT32_MAX);
    // The heap grows now by the room asked for: a block just larger than the free room at its top
    // makes it grow by that block and the pad.
    mallopt(M_TOP_PAD, static_cast<int>(std::min<size_t>(bytes, size_t{1} << 30)));
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    void* volatile grow = malloc(mallinfo2().keepcost + 64);  // volatile: the pair is not left out
    free(grow);
    mallopt(M_TOP_PAD, 128 << 10);
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t top = end - mallinfo2().keepcost;  // where the free block at the top begins
    // The new room from the first large page boundary on gets large pages. The part below the
    // boundary is taken once and for all, so that blocks are carved from large pages only. So far
    // only the first page of the new room has been written to (the header of the top block), and
    // a page touched before the advice would stay a small one; nothing else is touched here: the
    // pages are made when first used.
    const uintptr_t boundary = RoundUp(before + 4096, kLargePage);
    if (before == static_cast<uintptr_t>(-1) || top >= boundary || boundary >= end) return;
    madvise(reinterpret_cast<void*>(boundary), end - boundary, MADV_HUGEPAGE);
    void* volatile below = malloc(boundary - top - sizeof(size_t));
    (void)below;  // kept for the whole run
#else
    (void)bytes;
#endif
}

#else

SharedBytes ReadWholeFileInLargePages(const std::string& fileName) { return SharedBytes(ReadWholeFile(fileName)); }

void PrepareHeapForLargeData(size_t) {}

#endif

}  // namespace kestrel::tools
