/*
 * Reads and replaces whole files through C stdio, with a small owner class that closes the handle
 * on every path, exceptions included. A write goes to a neighbouring temporary file and reaches
 * the target only through RenameOver, after the flush, the disk sync and the close have all
 * succeeded. Failures to read or write become StreamError, while the name queries just return a
 * result.
 */
#include "model/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "model/byte_stream.h"

#ifdef _WIN32
#include <io.h>
#define kestrel_fsync _commit
#else
#include <unistd.h>
#define kestrel_fsync fsync
#endif

namespace kestrel {
namespace {

std::string Why(int error) { return error ? std::strerror(error) : "unknown error"; }

class File {
public:
    File(const std::string& name, const char* mode) : f_(std::fopen(name.c_str(), mode)) {}
    ~File() {
        if (f_) std::fclose(f_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    explicit operator bool() const { return f_ != nullptr; }
    FILE* get() const { return f_; }
    // Closes now; false when the close (the final flush) failed.
    bool Close() {
        FILE* f = f_;
        // Cleared before the close so that the destructor does not close the handle again. A
        // second Close would pass null to fclose, so call it once and only on an open file.
        f_ = nullptr;
        return std::fclose(f) == 0;
    }

private:
    FILE* f_;
};

}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& fileName) {
    File f(fileName, "rb");
    if (!f) throw StreamError("Cannot open file \"" + fileName + "\". " + Why(errno));
    // Read in one go at the size the file has; whatever it grew by meanwhile is read after.
    struct stat st;
    // The size is only a starting guess: an empty file, a non-regular one or a failed fstat starts
    // from no bytes and is read by the loop below.
    const bool sized = fstat(fileno(f.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    std::vector<uint8_t> bytes(sized ? static_cast<size_t>(st.st_size) : 0);
    // Shrinks to what was really read, so a file that became shorter leaves no zero bytes at the
    // end.
    if (!bytes.empty()) bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
    uint8_t buffer[65536];
    size_t n;
    while (!std::ferror(f.get()) && (n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    if (std::ferror(f.get())) throw StreamError("Cannot read file \"" + fileName + "\"");
    return bytes;
}

void WriteFileAtomically(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    // Beside the target, so the rename stays within one directory.
    const std::string temp = fileName + ".tmp";
    {
        File f(temp, "wb");
        if (!f) throw StreamError("Cannot create file \"" + temp + "\". " + Why(errno));
        bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
        // The order matters: fflush hands stdio's buffer to the system, and only then can the sync
        // push those bytes to the disk.
        ok = ok && std::fflush(f.get()) == 0 && kestrel_fsync(fileno(f.get())) == 0;
        // Saved now because the close and the remove below may overwrite errno.
        int error = errno;
        // Close stands first so that it runs even when the write has already failed.
        ok = f.Close() && ok;
        if (!ok) {
            std::remove(temp.c_str());
            throw StreamError("Cannot write file \"" + fileName + "\". " + Why(error));
        }
    }
    std::string error;
    if (!RenameOver(temp, fileName, error)) {
        std::remove(temp.c_str());
        throw StreamError("Cannot replace file \"" + fileName + "\". " + error);
    }
}

bool FileExists(const std::string& fileName) {
    struct stat st;
    return stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string UnusedFileName(const std::string& base) {
    struct stat st;
    // Anything stat finds counts as taken, a directory too, whereas FileExists accepts regular
    // files only.
    if (stat(base.c_str(), &st) != 0) return base;
    for (int n = 2; n <= 999; ++n) {
        const std::string name = base + std::to_string(n);
        if (stat(name.c_str(), &st) != 0) return name;
    }
    return std::string();
}

}  // namespace kestrel
