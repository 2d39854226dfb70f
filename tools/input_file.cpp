#include "input_file.h"

#include "model/file_io.h"

#if defined(__linux__)
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#endif

namespace kestrel::tools {

#if defined(__linux__)
namespace {

// Where a live mapping lies, for the bus error handler. A mapping that finds no free slot is not
// made (the file is read instead).
struct GuardSlot {
    std::atomic<bool> used{false};
    std::atomic<uintptr_t> start{0};
    std::atomic<uintptr_t> end{0};  // page-aligned
    std::atomic<bool> cut{false};   // zeros stand for pages the file no longer had
};
GuardSlot g_slots[8];
struct sigaction g_previousAction;
uintptr_t g_pageSize = 4096;

// A bus error in a mapping's range means the file is shorter than it was: the pages from the one
// touched to the mapping's end become zero pages and the touch is made again. Anything else goes
// where it would have gone without this handler.
void OnBusError(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
    if (info->si_code > 0) {  // raised by a fault, not sent by a program
        for (GuardSlot& slot : g_slots) {
            const uintptr_t start = slot.start.load();
            const uintptr_t end = slot.end.load();
            if (at < start || at >= end) continue;
            const uintptr_t page = at & ~(g_pageSize - 1);
            if (mmap(reinterpret_cast<void*>(page), end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
                     0) == MAP_FAILED)
                break;
            slot.cut.store(true);
            errno = savedErrno;
            return;
        }
    }
    if ((g_previousAction.sa_flags & SA_SIGINFO) != 0) {
        g_previousAction.sa_sigaction(signal, info, context);
    } else if (g_previousAction.sa_handler != SIG_DFL && g_previousAction.sa_handler != SIG_IGN) {
        g_previousAction.sa_handler(signal);
    } else {
        // The default action: a fault that is made again now ends the process as it would have;
        // a signal that was sent is sent again (it arrives once this handler returns).
        sigaction(SIGBUS, &g_previousAction, nullptr);
        if (info->si_code <= 0) raise(signal);
    }
    errno = savedErrno;
}

bool InstallHandler() {
    g_pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &g_previousAction) == 0;
}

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

}  // namespace

class InputFile::Mapping {
public:
    // Maps `size` bytes of `fd`; Data() is null when it cannot be done safely.
    Mapping(int fd, size_t size) : size_(size) {
        static const bool handled = InstallHandler();
        if (!handled) return;
        for (GuardSlot& slot : g_slots) {
            if (!slot.used.exchange(true)) {
                slot_ = &slot;
                break;
            }
        }
        if (!slot_) return;
        void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data == MAP_FAILED) return;
        data_ = static_cast<const uint8_t*>(data);
        slot_->cut.store(false);
        slot_->start.store(reinterpret_cast<uintptr_t>(data_));
        slot_->end.store((reinterpret_cast<uintptr_t>(data_) + size + g_pageSize - 1) & ~(g_pageSize - 1));
    }
    ~Mapping() {
        if (data_) {
            slot_->start.store(0);
            slot_->end.store(0);
            munmap(const_cast<uint8_t*>(data_), size_);
        }
        if (slot_) slot_->used.store(false);
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

    const uint8_t* Data() const { return data_; }
    bool Cut() const { return slot_->cut.load(); }

private:
    size_t size_;
    const uint8_t* data_ = nullptr;
    GuardSlot* slot_ = nullptr;
};

InputFile::InputFile(const std::string& fileName) : fileName_(fileName) {
    struct stat st;
    if (stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) >= kMappedFrom) {
        const FileDescriptor fd(open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0) throw StreamError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
        if (fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) >= kMappedFrom &&
            static_cast<uint64_t>(st.st_size) <= SIZE_MAX) {
            const auto size = static_cast<size_t>(st.st_size);
            auto mapping = std::make_shared<const Mapping>(fd.get(), size);
            // A file that grew since is read instead, as a whole, as it is now.
            uint8_t beyond;
            if (mapping->Data() && pread(fd.get(), &beyond, 1, static_cast<off_t>(size)) == 0) {
                bytes_ = SharedBytes(mapping, mapping->Data(), size);
                mapping_ = std::move(mapping);
                return;
            }
        }
    }
    bytes_ = SharedBytes(ReadWholeFile(fileName));
}

void InputFile::Check() const {
    if (mapping_ && mapping_->Cut()) throw StreamError("Cannot read file \"" + fileName_ + "\"");
}

#else

class InputFile::Mapping {};

InputFile::InputFile(const std::string& fileName) : fileName_(fileName), bytes_(ReadWholeFile(fileName)) {}

void InputFile::Check() const {}

#endif

}  // namespace kestrel::tools
