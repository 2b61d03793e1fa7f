// Diary files on a shared computer: the store, its journal files, backups and reports are
// made readable by their owner only, and an existing file's mode is never loosened.
#include "core/storage/private_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/storage/sqlite_key_value_store.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>

namespace velmoria {
namespace {

using testing::TempDir;

unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The usual umask, which would leave new files readable by everyone.
class PrivateFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { saved = ::umask(022); }
    void TearDown() override { ::umask(saved); }

    TempDir dir;
    mode_t saved = 0;
};

TEST_F(PrivateFilesTest, TheStoreItsFolderAndItsJournalFilesAreTheOwnersOnly) {
    std::filesystem::path folder = dir.file("quilora") / "velmoria";
    std::filesystem::path file = folder / "velmoria.db";
    SqliteKeyValueStore store(file);
    ASSERT_TRUE(store.write("velmoria_sleep_2024-3-5", "{}"));

    EXPECT_EQ(modeOf(dir.file("quilora")), 0700u);
    EXPECT_EQ(modeOf(folder), 0700u);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        std::filesystem::path part = file;
        part += suffix;
        ASSERT_TRUE(std::filesystem::exists(part));
        EXPECT_EQ(modeOf(part), 0600u);
    }
}

TEST_F(PrivateFilesTest, ExistingFoldersAndFilesKeepTheirModes) {
    std::filesystem::path folder = dir.file("shared");
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    std::filesystem::path file = folder / "velmoria.db";
    std::ofstream(file).close();
    std::filesystem::permissions(file, std::filesystem::perms(0640));

    { SqliteKeyValueStore store(file); }
    EXPECT_EQ(modeOf(folder), 0755u);
    EXPECT_EQ(modeOf(file), 0640u);
}

TEST_F(PrivateFilesTest, AWrittenFileIsNewAndPrivateOrKeepsItsMode) {
    std::filesystem::path report = dir.file("report.pdf");
    std::string error;
    ASSERT_TRUE(writePrivateFile(report, "%PDF first", &error)) << error;
    EXPECT_EQ(modeOf(report), 0600u);
    EXPECT_EQ(contentOf(report), "%PDF first");

    // The user had made it readable for a colleague: it stays so, with the new content.
    std::filesystem::permissions(report, std::filesystem::perms(0644));
    ASSERT_TRUE(writePrivateFile(report, "%PDF second", &error)) << error;
    EXPECT_EQ(modeOf(report), 0644u);
    EXPECT_EQ(contentOf(report), "%PDF second");
}

TEST_F(PrivateFilesTest, AFailedWriteSaysWhyAndLeavesNothingBehind) {
    std::string error;
    EXPECT_FALSE(writePrivateFile(dir.file("missing") / "backup.json", "{}", &error));
    EXPECT_FALSE(error.empty());

    // A folder stands where the file should go: the rename fails after the data was written.
    std::filesystem::path taken = dir.file("backup.json");
    std::filesystem::create_directory(taken);
    EXPECT_FALSE(writePrivateFile(taken, "new", &error));
    EXPECT_TRUE(std::filesystem::is_directory(taken));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace velmoria

#endif
