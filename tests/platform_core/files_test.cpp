// The kit's files: DOS names, the atomic replace, the one-write append, and
// failures that return false with a line on standard error.
#include "platform/backend.h"
#include "platform/events.h"
#include "platform/kit_internals.h"
#include "tests/support/event_recorder.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace zarnix {

using test_support::readWholeFile;
using test_support::TemporaryFolder;
using test_support::writeWholeFile;
namespace {

class StillBackend : public Backend {
  public:
    std::int64_t nowMicros() override { return 0; }
    void sleepUntil(Kit& kit, std::int64_t) override { KitInternals::waited(kit); }
    void pumpEvents(Kit&) override {}
    void present(const ScreenView&) override {}
    void audioTone(double, std::int64_t, std::int64_t) override {}
    void audioStop() override {}
    std::int64_t localEpochSecondsAtStart() override { return 0; }
    std::uint32_t randomSeed() override { return 1; }
    std::string executablePath() override { return {}; }
};

std::span<const std::uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string dosName(const std::string& path) {
    std::string dos = path;
    for (char& c : dos) {
        if (c == '/') {
            c = '\\';
        }
    }
    return dos;
}

class KitFiles : public ::testing::Test {
  protected:
    KitFiles() { kit.setEventSink(&recorder); }
    StillBackend backend;
    Kit kit{backend};
    test_support::EventRecorder recorder;
    TemporaryFolder folder;

    std::size_t entriesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()));
    }
};

TEST_F(KitFiles, ReplaceWritesTheWholeFileAndTellsTheLogAfterwards) {
    const std::string path = folder.file("ZARNIX.SCO");
    ASSERT_TRUE(kit.replaceFile(path, bytesOf("first version, rather long")));
    ASSERT_TRUE(kit.replaceFile(path, bytesOf("second")));
    EXPECT_EQ(readWholeFile(path), "second");
    EXPECT_EQ(kit.fileSize(path), 6);
    EXPECT_EQ(recorder.files, (std::vector<std::string>{path, path}));
    EXPECT_EQ(entriesInFolder(), 1u); // nothing left beside it
}

TEST_F(KitFiles, BackslashesAreFolderSeparators) {
    std::filesystem::create_directories(folder.path() / "home" / "ann" / "maths");
    const std::string dos = dosName(folder.path().string()) + "\\home\\ann\\maths\\ZARNIX.SCO";
    ASSERT_TRUE(kit.replaceFile(dos, bytesOf("scores")));
    const std::string native = folder.file("home/ann/maths/ZARNIX.SCO");
    EXPECT_EQ(readWholeFile(native), "scores");
    EXPECT_EQ(recorder.files.back(), native);

    const auto read = kit.readFile(dos);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(std::string(read->begin(), read->end()), "scores");
    EXPECT_EQ(kit.fileSize(dos), 6);

    const std::string log = dosName(folder.path().string()) + "\\home\\ann\\maths\\ZARNIX.DAT";
    ASSERT_TRUE(kit.appendFile(log, bytesOf("one\r\n")));
    EXPECT_EQ(readWholeFile(folder.file("home/ann/maths/ZARNIX.DAT")), "one\r\n");
}

TEST_F(KitFiles, AppendAddsRecordsAtTheEnd) {
    const std::string path = folder.file("ZARNIX.DAT");
    ASSERT_TRUE(kit.appendFile(path, bytesOf("ANN,1\r\n")));
    ASSERT_TRUE(kit.appendFile(path, bytesOf("BOB,2\r\n")));
    EXPECT_EQ(readWholeFile(path), "ANN,1\r\nBOB,2\r\n");
    EXPECT_EQ(recorder.files.size(), 2u);
}

TEST_F(KitFiles, MissingFilesReadAsNothing) {
    EXPECT_FALSE(kit.readFile(folder.file("NONE.SCO")).has_value());
    EXPECT_EQ(kit.fileSize(folder.file("NONE.SCO")), -1);
    EXPECT_EQ(kit.fileSize(folder.path().string()), -1); // a folder is no file
    writeWholeFile(folder.file("EMPTY"), "");
    EXPECT_EQ(kit.fileSize(folder.file("EMPTY")), 0);
    EXPECT_TRUE(kit.readFile(folder.file("EMPTY")).has_value());
}

TEST_F(KitFiles, MissingFolderGivesFalseAndOneLineNamingTheFile) {
    const std::string score = folder.file("no/such/folder/ZARNIX.SCO");
    const std::string data = folder.file("no/such/folder/ZARNIX.DAT");
    for (const bool replace : {true, false}) {
        ::testing::internal::CaptureStderr();
        const bool written =
            replace ? kit.replaceFile(score, bytesOf("x")) : kit.appendFile(data, bytesOf("x"));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(written);
        EXPECT_NE(err.find(replace ? score : data), std::string::npos) << err;
        EXPECT_NE(err.find("No such file or directory"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    EXPECT_TRUE(recorder.files.empty());
}

// A write that fails halfway (here: the file-size limit) must leave the old
// file as it was and nothing beside it.
TEST_F(KitFiles, FailedReplaceKeepsTheOldFile) {
    const std::string path = folder.file("ZARNIX.SCO");
    ASSERT_TRUE(kit.replaceFile(path, bytesOf("old scores")));

    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &small);
    ::testing::internal::CaptureStderr();
    const bool written = kit.replaceFile(path, bytesOf(std::string(4096, 'n')));
    const std::string err = ::testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_EQ(readWholeFile(path), "old scores");
    EXPECT_EQ(entriesInFolder(), 1u);
    EXPECT_EQ(recorder.files.size(), 1u);
}

TEST_F(KitFiles, ReplaceOverAFolderFailsWithoutHarm) {
    const std::string path = folder.file("TEMP.PCX");
    std::filesystem::create_directory(path);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(kit.replaceFile(path, bytesOf("picture")));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(entriesInFolder(), 1u);
}

} // namespace
} // namespace zarnix
