// Whole-file reads and atomic replacement of a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel {

// Reads the whole file; raises StreamError naming the file when it cannot be opened or read.
std::vector<uint8_t> ReadWholeFile(const std::string& fileName);

// Replaces `fileName` with `bytes` so that a reader sees either the old file or the whole new one:
// the bytes go to a temporary file beside it, are flushed to the disk, and the temporary file is
// renamed over the old one. On failure the old file is untouched, the temporary file is removed
// and StreamError is raised.
void WriteFileAtomically(const std::string& fileName, const std::vector<uint8_t>& bytes);

bool FileExists(const std::string& fileName);

// `base` when no file of that name exists, else the first of base + "2", base + "3", ... up to
// base + "999" that does not; empty when all of them exist.
std::string UnusedFileName(const std::string& base);

// Renames `from` to `to`, replacing `to` when it exists; false with a reason on failure.
// One implementation per platform.
bool RenameOver(const std::string& from, const std::string& to, std::string& error);

}  // namespace kestrel
