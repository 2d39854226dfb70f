# Writes a file's bytes as a C++ array, so that a library carries the data without a resource.
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<identifier> -P embed_bytes.cmake
# The array is kestrel::<NAME> and its length kestrel::<NAME>Size.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
     "// Made at build time from ${INPUT}.\n#include <cstddef>\n\nnamespace kestrel {\n"
     "extern const unsigned char ${NAME}[] = {\n${bytes}};\n"
     "extern const std::size_t ${NAME}Size = sizeof ${NAME};\n}  // namespace kestrel\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
