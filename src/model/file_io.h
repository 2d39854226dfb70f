// Whole-file reads, and the replacement of a file by a new one or by new contents.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kestrel {

// File names are UTF-8, on Windows too (where they go to the wide calls as UTF-16).
// std::fopen for such a name; null (errno set) when it cannot be opened.
std::FILE* OpenStdioFile(const std::string& fileName, const char* mode);
#ifdef _WIN32
// The name as the wide calls take it (each bad UTF-8 part U+FFFD).
std::wstring WideFileName(const std::string& fileName);
#endif

// Reads the whole file, or its first `most` bytes when it is longer; raises StreamError naming the
// file when it cannot be opened or read.
std::vector<uint8_t> ReadWholeFile(const std::string& fileName, size_t most = SIZE_MAX);

// Replaces `fileName` with `bytes` so that a reader sees either the old file or the whole new one:
// the bytes go to a temporary file beside it, are flushed to the disk, and the temporary file is
// renamed over the old one. On failure the old file is untouched, the temporary file is removed
// and StreamError is raised. A symbolic link is written through (the file it leads to is
// replaced, the link stays), and the new file gets the old one's attributes (what the system
// lets a program give a new file). A read-only file is not replaced: StreamError says so.
void WriteFileAtomically(const std::string& fileName, const std::vector<uint8_t>& bytes);

// Writes `bytes` into the existing file `fileName` itself, so that it stays the same file in
// every respect (attributes, permissions, owner, links to it), after a copy of its contents was
// put beside it: a write that fails puts the old contents back and raises StreamError. A file
// that does not exist yet is made as WriteFileAtomically makes it; a read-only file is refused.
void RewriteFile(const std::string& fileName, const std::vector<uint8_t>& bytes);

// The file that writing `fileName` replaces: the file at the end of its chain of symbolic links;
// `fileName` itself when it is no link or does not exist.
std::string ReplacementTarget(const std::string& fileName);

// True when the file (the one its links lead to) exists and is marked read-only.
bool IsReadOnlyFile(const std::string& fileName);

// Gives the new file `temp` what it can of the attributes of `target` (on POSIX systems the
// permission bits and owner; on Windows the attributes other than read-only, and the creation
// time), as far as the system allows. One implementation per platform.
void TakeOverAttributes(const std::string& target, const std::string& temp);

bool FileExists(const std::string& fileName);

// `base` when no file of that name exists, else the first of base + "2", base + "3", ... up to
// base + std::to_string(last) that does not; empty when all of them exist.
std::string UnusedFileName(const std::string& base, int last = 999);

// Where a file is to be kept aside beside the copies kept before, at most `limit` of them: the
// first free name of UnusedFileName(base, limit); when all are taken, the one of those names that
// holds the file modified longest ago, which the new copy replaces (folders are never replaced).
// An empty name when there is none.
struct AsideName {
    std::string name;
    bool replaces = false;  // an older copy of that name gives way
};
AsideName AsideFileName(const std::string& base, int limit);

// A file opened for appending only: every write goes to its end in one call into the system
// (the C library's append mode asks for the end of the file before each write, three calls more
// under Wine), also when another writer has added to the file meanwhile. Null when it cannot be
// opened; made when missing.
using AppendHandle = void*;
AppendHandle OpenForAppending(const std::string& fileName);
// False when not all of the bytes were written.
bool AppendBytes(AppendHandle file, const char* bytes, size_t size);
void CloseAppending(AppendHandle file);

// Renames `from` to `to`, replacing `to` when it exists; false with a reason on failure.
// One implementation per platform.
bool RenameOver(const std::string& from, const std::string& to, std::string& error);

}  // namespace kestrel
