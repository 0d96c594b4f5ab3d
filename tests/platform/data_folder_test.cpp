/*
 * Exercises name matching, listing, deletion and atomic writing on real files in a temporary
 * folder. The fixture tests set the scene with Touch or plain filesystem calls, run DataFolder or
 * WriteFileAtomically, and then mostly read the disk back through Contents, independently of the
 * code under test. The write tests share one rule: whoever opens the file finds the old contents
 * or the new ones whole, never a mixture. Failures must arrive as exceptions that name the file.
 */
#include "platform/core/data_folder.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/write_blocker.h"
#include "tests/support/temporary_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void Touch(const std::string& name, const std::string& contents = "x") {
        std::ofstream(root_ / name, std::ios::binary) << contents;
    }

    // A file that cannot be opened gives an empty string, just as an empty file does, so comparing
    // with "" does not prove that the file exists.
    static std::string Contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // The length comes from the view, so no terminating zero is included.
    static std::vector<std::uint8_t> Bytes(std::string_view text) {
        return {text.begin(), text.end()};
    }

    // Must stay declared before root_: members are built in declaration order, and root_ is
    // initialised from this one's path.
    testsupport::TemporaryFolder temporary_{"dotlink-data"};
    const fs::path root_ = temporary_.path;
};

TEST(MatchesPatternTest, WildcardsTable) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // The pattern has to cover the whole name, with case respected; ? takes exactly one character
    // and * any run, even an empty one. Several rows need a * to give up its first match and take
    // more: for "abcab" against "*ab" it must swallow "abc", because stopping before the first
    // "ab" leaves "cab" over.
    const Case cases[] = {
        {"screenshot.png", "*.png", true},
        {"22-12-2026_10:04:59_screenshot.png", "*.png", true},
        {".png", "*.png", true},
        {"screenshot.png.tmp", "*.png", false},
        {"screenshot.PNG", "*.png", false},
        {"png", "*.png", false},
        {"a.png", "?.png", true},
        {"ab.png", "?.png", false},
        {".png", "?.png", false},
        {"", "*", true},
        {"", "?", false},
        {"", "", true},
        {"x", "", false},
        {"abc", "abc", true},
        {"abcd", "abc", false},
        {"abc", "a*c", true},
        {"abbbc", "a*b*c", true},
        {"abcbd", "a*b?", true},
        {"aXbXbXc", "a*b*bXc", true},
        {"abcab", "*ab", true},
        {"abcac", "*ab", false},
        {"mississippi", "m*iss*ppi", true},
        {"mississippi", "m*iss*ppx", false},
        {"a", "**?**", true},
        {"", "**", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches)
            << "name \"" << c.name << "\", pattern \"" << c.pattern << "\"";
    }
}

TEST_F(DataFolderTest, PathOfJoinsWithASlash) {
    const DataFolder folder(root_);
    EXPECT_EQ(folder.PathOf("screenshot.png"), root_.string() + "/screenshot.png");
}

TEST_F(DataFolderTest, ListsMatchingRegularFilesSortedAndSkipsFoldersAndOtherNames) {
    Touch("b.png");
    Touch("a.png");
    Touch("notes.txt");
    Touch("image.png.tmp");
    // The folder's name fits "*.png", so only a check of the entry's type keeps it out of the
    // list; inner.png shows that the listing does not descend.
    fs::create_directory(root_ / "folder.png");
    fs::create_directory(root_ / "sub");
    std::ofstream(root_ / "sub" / "inner.png") << "x";
    fs::create_symlink(root_ / "a.png", root_ / "link.png");  // a link is not one of its files

    const DataFolder folder(root_);
    EXPECT_EQ(folder.List("*.png"),
              (std::vector<std::string>{folder.PathOf("a.png"), folder.PathOf("b.png")}));
    // The four are a.png, b.png, image.png.tmp and notes.txt; both folders and the link are left
    // out.
    EXPECT_EQ(folder.List("*").size(), 4u);
    EXPECT_TRUE(folder.List("*.jpg").empty());
}

TEST_F(DataFolderTest, ListOfAMissingFolderIsEmpty) {
    EXPECT_TRUE(DataFolder(root_ / "never-made").List("*").empty());
}

TEST_F(DataFolderTest, WriteAllReplacesContentsAndLeavesNoTemporaryFile) {
    const DataFolder folder(root_);
    const std::string path = folder.PathOf("screenshot.png");
    folder.WriteAll(path, Bytes("first, longer contents"));
    EXPECT_EQ(Contents(path), "first, longer contents");
    folder.WriteAll(path, Bytes("second"));
    EXPECT_EQ(Contents(path), "second");
    folder.WriteAll(path, {});
    EXPECT_EQ(Contents(path), "");
    // The emptied file must still be listed, which tells it from a deleted one, and a leftover
    // temporary file would make a second entry.
    EXPECT_EQ(folder.List("*"), std::vector<std::string>{path});
}

TEST_F(DataFolderTest, WriteCreatesAMissingDataFolder) {
    const fs::path file = root_ / "new" / "deeper" / "prefs.txt";
    WriteFileAtomically(file, Bytes("made"));
    EXPECT_EQ(Contents(file), "made");
}

TEST_F(DataFolderTest, FailedWriteNamesTheFileAndKeepsTheOldOne) {
    const fs::path file = root_ / "keep.txt";
    WriteFileAtomically(file, Bytes("old"));
    try {
        // Lives only inside the try block, so it is destroyed before the handler runs and before
        // the old contents are read back.
        NoFileMayGrow blocker;
        WriteFileAtomically(file, Bytes("new"));
        FAIL() << "the write succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(Contents(file), "old");
}

// Links planted where a writer might put its temporary file, or at the target itself, are
// never followed: their targets keep their contents, and the target becomes a plain file.
TEST_F(DataFolderTest, WritesNeverFollowPlantedLinks) {
    const fs::path victim = root_ / "victim";
    Touch("victim", "precious");
    const fs::path file = root_ / "preferences.txt";
    fs::create_symlink(victim, file.string() + ".tmp");  // the name every write once used
    // This link dangles: a writer that opened it for creation would make "nowhere", which the
    // final listing would then show as an extra regular file.
    fs::create_symlink(root_ / "nowhere", file.string() + ".tmp-000000");
    WriteFileAtomically(file, Bytes("new contents"));
    EXPECT_EQ(Contents(victim), "precious");
    EXPECT_EQ(Contents(file), "new contents");

    const fs::path shot = root_ / "shot.png";
    fs::create_symlink(victim, shot);
    WriteFileAtomically(shot, Bytes("picture"));
    EXPECT_EQ(Contents(victim), "precious");
    // symlink_status looks at the name itself; a check that followed links would also pass if
    // shot.png were still a link to the victim.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shot)));
    EXPECT_EQ(Contents(shot), "picture");
    // Nothing left behind but the two files, the victim and the planted links.
    EXPECT_EQ(DataFolder(root_).List("*"),
              (std::vector<std::string>{file.string(), shot.string(), victim.string()}));
}

// Writers on one folder each use a temporary file of their own: a fixed shared name let one
// rename the other's half-written file into place.
TEST_F(DataFolderTest, ConcurrentWritersNeverPublishAPartFile) {
    const fs::path file = root_ / "shared.bin";
    constexpr int kWriters = 4, kWrites = 200;
    std::vector<std::thread> writers;
    // Written by the writer threads and read in their loop conditions, so one bad read soon stops
    // them all. The expectation itself waits until they have joined.
    std::atomic<bool> torn{false};
    for (int w = 0; w < kWriters; ++w) {
        // w is captured by value because the loop changes it while earlier threads may still be
        // starting.
        writers.emplace_back([&, w] {
            // Each writer's contents are one repeated byte, long enough to take several writes.
            const std::vector<std::uint8_t> bytes(256 * 1024, static_cast<std::uint8_t>('a' + w));
            for (int i = 0; i < kWrites && !torn; ++i) {
                try {
                    WriteFileAtomically(file, bytes);
                } catch (const std::exception&) {
                    torn = true;  // a rename of a file another writer removed
                }
                const std::string seen = Contents(file);
                // Any writer's letter is acceptable, since another may have replaced the file
                // since this one wrote it; only a wrong length or a second letter counts as torn.
                // The length is compared first, so front() is never called on an empty string.
                if (seen.size() != bytes.size() ||
                    seen.find_first_not_of(seen.front()) != std::string::npos)
                    torn = true;
            }
        });
    }
    for (std::thread& t : writers)
        t.join();
    EXPECT_FALSE(torn) << "a reader saw a part-written or mixed file";
}

// The written file has the mode a plain creation gives: readable by others unless the umask
// says otherwise (a shared picture must be readable by whatever shares it).
TEST_F(DataFolderTest, WrittenFilesHaveTheModeOfAPlainCreation) {
    const fs::path file = root_ / "shot.png";
    // The second round replaces the file left by the first, so it also shows that the mode follows
    // the current umask and is not taken over from the 0644 file already there.
    for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
        // The umask belongs to the whole process, so it is put back before the ASSERT, which can
        // leave the test early.
        const mode_t saved = ::umask(mask);
        WriteFileAtomically(file, Bytes("picture"));
        ::umask(saved);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // Mask 022 leaves 0644 as it is, while 077 cuts it to 0600.
        EXPECT_EQ(info.st_mode & 0777, 0644 & ~mask) << std::oct << mask;
    }
}

TEST_F(DataFolderTest, ExistsAndDelete) {
    const DataFolder folder(root_);
    const std::string path = folder.PathOf("screenshot.png");
    EXPECT_FALSE(folder.Exists(path));
    EXPECT_NO_THROW(folder.Delete(path));  // a missing file is no error
    Touch("screenshot.png");
    EXPECT_TRUE(folder.Exists(path));
    folder.Delete(path);
    EXPECT_FALSE(folder.Exists(path));
}

TEST_F(DataFolderTest, DeleteFailureNamesTheFile) {
    // A folder with something in it cannot be removed by a plain delete whatever the user's
    // rights, so this failure also happens for root.
    fs::create_directory(root_ / "full");
    Touch("full/inside");
    const DataFolder folder(root_);
    const std::string path = folder.PathOf("full");
    try {
        folder.Delete(path);
        FAIL() << "deleting a non-empty folder succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace platform
