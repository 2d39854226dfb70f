// The data tool's input file, whole, in memory.
//
// A large regular file is mapped instead of copied (on Linux): its bytes are the system's file
// cache itself, which costs no fresh memory, while a copy of megabytes costs more than reading
// them (every fresh page is faulted in on its own). A mapped file that another program cuts
// short while it is read would end the process with SIGBUS when the missing pages are touched;
// instead the pages beyond the cut read as zeros, and Check raises. Every other file is read as
// ReadWholeFile reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/byte_stream.h"

namespace kestrel::tools {

class InputFile {
public:
    // Regular files from this size on are mapped; smaller ones cost more to map than to copy.
    static constexpr uint64_t kMappedFrom = uint64_t{1} << 20;

    // Raises StreamError as ReadWholeFile does when the file cannot be opened or read.
    explicit InputFile(const std::string& fileName);

    // The bytes; slices of them may outlive this object.
    const SharedBytes& Bytes() const { return bytes_; }
    // Whether the bytes are the file's mapping (a large regular file on Linux).
    bool Mapped() const { return mapping_ != nullptr; }
    // Raises StreamError ("Cannot read file ...", as a failed read does) when the file was cut
    // short while it was mapped: some of the bytes read from it were not the file's. Call once
    // the bytes have been used.
    void Check() const;

    class Mapping;

private:
    std::string fileName_;
    std::shared_ptr<const Mapping> mapping_;  // shared with the bytes' slices; null when read
    SharedBytes bytes_;
};

}  // namespace kestrel::tools
