#include "model/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

#include "model/byte_stream.h"

#ifdef _WIN32
#include <io.h>
#define kestrel_fsync _commit
#define kestrel_truncate _chsize_s
#else
#include <unistd.h>
#define kestrel_fsync fsync
#define kestrel_truncate ftruncate
#endif

namespace kestrel {
namespace {

std::string Why(int error) { return error ? std::strerror(error) : "unknown error"; }

class File {
public:
    File(const std::string& name, const char* mode) : f_(OpenFile(name, mode)) {}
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
        f_ = nullptr;
        return std::fclose(f) == 0;
    }

private:
    FILE* f_;
};

// Writes all of `bytes` at the start of the open file, cuts it to their length and flushes it
// to the disk; 0, or errno's value for what failed.
int WriteAndFlush(File& f, const std::vector<uint8_t>& bytes) {
    errno = 0;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    ok = ok && std::fflush(f.get()) == 0 && kestrel_truncate(fileno(f.get()), static_cast<long long>(bytes.size())) == 0 &&
         kestrel_fsync(fileno(f.get())) == 0;
    const int error = errno ? errno : EIO;
    ok = f.Close() && ok;
    return ok ? 0 : error;
}

// Makes the file `name` anew with `bytes`, flushed to the disk. On failure nothing of it is left
// and StreamError names `fileName`, the file being written.
void WriteNewFile(const std::string& name, const std::string& fileName, const std::vector<uint8_t>& bytes) {
    File f(name, "wb");
    if (!f) throw StreamError("Cannot create file \"" + name + "\". " + Why(errno));
    if (const int error = WriteAndFlush(f, bytes)) {
        RemoveFile(name);
        throw StreamError("Cannot write file \"" + fileName + "\". " + Why(error));
    }
}

void RefuseReadOnly(const std::string& fileName, const std::string& target) {
    if (IsReadOnlyFile(target)) throw StreamError("Cannot replace file \"" + fileName + "\". The file is read-only.");
}

}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& fileName, size_t most) {
    File f(fileName, "rb");
    if (!f) throw StreamError("Cannot open file \"" + fileName + "\". " + Why(errno));
    // Read in one go at the size the file has; whatever it grew by meanwhile is read after.
    struct stat st;
    const bool sized = fstat(fileno(f.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    std::vector<uint8_t> bytes(sized ? std::min(static_cast<size_t>(st.st_size), most) : 0);
    if (!bytes.empty()) bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
    uint8_t buffer[65536];
    size_t n;
    while (bytes.size() < most && !std::ferror(f.get()) &&
           (n = std::fread(buffer, 1, std::min(sizeof buffer, most - bytes.size()), f.get())) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    if (std::ferror(f.get())) throw StreamError("Cannot read file \"" + fileName + "\"");
    return bytes;
}

void WriteFileAtomically(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    const std::string target = ReplacementTarget(fileName);
    const bool replacing = FileExists(target);
    if (replacing) RefuseReadOnly(fileName, target);
    const std::string temp = target + ".tmp";
    WriteNewFile(temp, fileName, bytes);
    if (replacing) TakeOverAttributes(target, temp);
    std::string error;
    if (!RenameOver(temp, target, error)) {
        RemoveFile(temp);
        throw StreamError("Cannot replace file \"" + fileName + "\". " + error);
    }
}

void RewriteFile(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    const std::string target = ReplacementTarget(fileName);
    if (!FileExists(target)) {
        WriteFileAtomically(fileName, bytes);
        return;
    }
    RefuseReadOnly(fileName, target);
    const std::vector<uint8_t> old = ReadWholeFile(target);
    const std::string copy = target + ".tmp";
    WriteNewFile(copy, fileName, old);
    File f(target, "r+b");
    if (!f) {
        // Not opened (held by another program, say): not touched either.
        const int error = errno ? errno : EIO;
        RemoveFile(copy);
        throw StreamError("Cannot write file \"" + fileName + "\". " + Why(error));
    }
    const int error = WriteAndFlush(f, bytes);
    if (error == 0) {
        RemoveFile(copy);
        return;
    }
    // The old contents go back; only when even that fails is the copy left for the user.
    File back(target, "r+b");
    if (back && WriteAndFlush(back, old) == 0) {
        RemoveFile(copy);
        throw StreamError("Cannot write file \"" + fileName + "\". " + Why(error));
    }
    throw StreamError("Cannot write file \"" + fileName + "\". " + Why(error) + ". Its previous contents are in \"" +
                      copy + "\".");
}

bool FileExists(const std::string& fileName) {
    return StatPath(fileName).regular;
}

std::string UnusedFileName(const std::string& base, int last) {
    if (!StatPath(base).exists) return base;
    for (int n = 2; n <= last; ++n) {
        const std::string name = base + std::to_string(n);
        if (!StatPath(name).exists) return name;
    }
    return std::string();
}

AsideName AsideFileName(const std::string& base, int limit) {
    AsideName aside{UnusedFileName(base, limit), false};
    if (!aside.name.empty()) return aside;
    bool found = false;
    time_t oldest = 0;
    for (int n = 1; n <= limit; ++n) {
        const std::string name = n == 1 ? base : base + std::to_string(n);
        const PathState state = StatPath(name);
        if (!state.regular || (found && state.modified >= oldest)) continue;
        found = true;
        oldest = state.modified;
        aside.name = name;
    }
    aside.replaces = found;
    return aside;
}

}  // namespace kestrel
