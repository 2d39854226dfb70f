// Replacing a file keeps it the file it was. Both writers refuse a read-only file and write
// through symbolic links; the atomic one replaces the file by a new one that takes over its
// permission bits, the other writes into the file itself (permissions, owner and hard links stay)
// behind a copy that puts the old contents back when the write fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "model/byte_stream.h"
#include "model/file_io.h"
#include "test_support.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string Contents(const std::string& path) { return test::AsString(ReadWholeFile(path)); }

// The two ways to write a file, for tests that hold for both.
const struct Writer {
    const char* name;
    void (*write)(const std::string&, const std::vector<uint8_t>&);
} kWriters[] = {{"WriteFileAtomically", &WriteFileAtomically}, {"RewriteFile", &RewriteFile}};

TEST(ReplacingAFile, ReadOnlyFileIsRefusedAndLeftAlone) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        test::TempDir dir;
        const std::string file = dir.File("doc.txt");
        Put(file, "kept");
        fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        EXPECT_TRUE(IsReadOnlyFile(file));
        try {
            w.write(file, Bytes("lost"));
            ADD_FAILURE() << "a read-only file was replaced";
        } catch (const StreamError& e) {
            EXPECT_NE(std::string(e.what()).find("read-only"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
        EXPECT_EQ(Contents(file), "kept");
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"doc.txt"});
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_FALSE(IsReadOnlyFile(file));
    }
    test::TempDir dir;
    EXPECT_FALSE(IsReadOnlyFile(dir.File("missing.txt")));
    EXPECT_FALSE(IsReadOnlyFile(dir.Path().string()));
}

TEST(ReplacingAFile, MissingFileIsMadeAndShorterContentsLeaveNoTail) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        test::TempDir dir;
        const std::string file = dir.File("doc.txt");
        w.write(file, Bytes("a longer first version"));
        EXPECT_EQ(Contents(file), "a longer first version");
        w.write(file, Bytes("short"));
        EXPECT_EQ(Contents(file), "short");
        w.write(file, Bytes(""));
        EXPECT_EQ(Contents(file), "");
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"doc.txt"});
    }
}

// Writing into the file needs the copy of it beside it first: when that cannot be made, nothing
// is written and the file keeps what it held.
TEST(ReplacingAFile, RewriteWithoutRoomForTheCopyLeavesTheFileWhole) {
    test::TempDir dir;
    const std::string file = dir.File("doc.txt");
    Put(file, "previous version");
    fs::create_directory(file + ".tmp");
    EXPECT_THROW(RewriteFile(file, Bytes("new")), StreamError);
    EXPECT_EQ(Contents(file), "previous version");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"doc.txt", "doc.txt.tmp"}));
}

#ifndef _WIN32
ino_t InodeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_ino;
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// An ordinary file is replaced by a new one renamed over it (a reader sees the old or the new
// file whole), which takes over its permission bits.
TEST(ReplacingAFile, NewFileTakesOverThePermissions) {
    for (const mode_t mode : {0644, 0600, 0640, 0755, 0604}) {
        SCOPED_TRACE(std::to_string(mode));
        test::TempDir dir;
        const std::string file = dir.File("doc.txt");
        Put(file, "old");
        ASSERT_EQ(chmod(file.c_str(), mode), 0);
        const ino_t before = InodeOf(file);
        WriteFileAtomically(file, Bytes("new"));
        EXPECT_EQ(Contents(file), "new");
        EXPECT_EQ(ModeOf(file), mode);
        EXPECT_NE(InodeOf(file), before) << "replaced by a rename";
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"doc.txt"});
    }
}

// A link is written through: the file it leads to gets the bytes (a temporary file lies beside
// it, in its own folder, and goes), and the link stays a link, also along a chain of links.
TEST(ReplacingAFile, SymbolicLinksAreWrittenThrough) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        test::TempDir dir;
        fs::create_directory(dir.Path() / "real");
        const std::string target = (dir.Path() / "real" / "doc.txt").string();
        Put(target, "old");
        fs::create_symlink(target, dir.File("link.txt"));
        fs::create_symlink(dir.File("link.txt"), dir.File("link2.txt"));
        EXPECT_EQ(ReplacementTarget(dir.File("link2.txt")), fs::canonical(target).string());
        EXPECT_EQ(ReplacementTarget(target), target);
        EXPECT_EQ(ReplacementTarget(dir.File("none.txt")), dir.File("none.txt"));

        for (const char* name : {"link.txt", "link2.txt"}) {
            SCOPED_TRACE(name);
            w.write(dir.File(name), Bytes(std::string("through ") + name));
            EXPECT_TRUE(fs::is_symlink(dir.File("link.txt")));
            EXPECT_TRUE(fs::is_symlink(dir.File("link2.txt")));
            EXPECT_EQ(Contents(target), std::string("through ") + name);
            EXPECT_EQ(dir.Names(), (std::vector<std::string>{"link.txt", "link2.txt", "real"}));
            std::vector<std::string> inReal;
            for (const auto& e : fs::directory_iterator(dir.Path() / "real")) inReal.push_back(e.path().filename().string());
            EXPECT_EQ(inReal, std::vector<std::string>{"doc.txt"});
        }
    }
}

// Writing into the file keeps it the same file: its permission bits, and the other names a hard
// link gives it, which see the new bytes.
TEST(ReplacingAFile, RewriteKeepsTheFileItself) {
    for (const mode_t mode : {0644, 0600, 0640, 0755, 0664}) {
        SCOPED_TRACE(std::to_string(mode));
        test::TempDir dir;
        const std::string file = dir.File("doc.txt");
        Put(file, "old contents, longer than the new");
        ASSERT_EQ(chmod(file.c_str(), mode), 0);
        fs::create_hard_link(file, dir.File("other.txt"));
        const ino_t before = InodeOf(file);
        RewriteFile(file, Bytes("new"));
        EXPECT_EQ(Contents(file), "new");
        EXPECT_EQ(Contents(dir.File("other.txt")), "new");
        EXPECT_EQ(InodeOf(file), before);
        EXPECT_EQ(ModeOf(file), mode);
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"doc.txt", "other.txt"}));
    }
}
#endif

}  // namespace
}  // namespace kestrel
