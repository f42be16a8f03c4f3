// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/class_files.h"

#include "server_fixture.h"
#include "tests/support/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace zarnix::server {
namespace {

using testing::answerRow;
using testing::csvHead;
using testing::datHead;
using testing::gameRecord;

// Checks ClassFiles against real files in a temporary folder, comparing the outcome each call
// returns with the bytes then found on disk. The score file is replaced as a whole and only by a
// caller holding its current version. Answer and game rows are appended under an id, so a row sent
// again is not stored twice. The threaded tests share one ClassFiles among their threads and join
// them before looking at the file. Others open a second ClassFiles on the same folder, which can
// know only what the first one left there.
std::vector<std::uint8_t> scoreBytes(std::uint8_t fill) {
    return std::vector<std::uint8_t>(scoreFileBytes, fill);
}

// The bytes are copied into a string so that a test can compare the complete file, line ends
// included, with text it put together itself.
std::string wholeFile(const std::string& path) {
    const FileRead read = readRegularFile(path, 1 << 24);
    return {read.bytes.begin(), read.bytes.end()};
}

// The test framework builds a new fixture object for each test, so no test finds files left by
// another.
struct ClassFilesTest : ::testing::Test {
    test_support::TemporaryFolder folder;
    std::string path(const char* name) const { return folder.file(name); }
};

TEST_F(ClassFilesTest, ScoreFileIsReplacedOnlyOverTheVersionItWasReadAt) {
    ClassFiles files(folder.path().string());
    // A folder without a score file still has a version to name, noScoreFile, and the first write
    // must hand in just that.
    EXPECT_EQ(files.readScore().version, noScoreFile);
    const auto first = files.replaceScore(scoreBytes('a'), noScoreFile);
    ASSERT_EQ(first.outcome, Outcome::stored);
    // The outcome carries the version after the write, so a writer can go on to its next change
    // without reading the file again.
    EXPECT_EQ(first.now.version, files.readScore().version);
    // A page that read no file yet, or an older version, clashes and gets
    // the file as it stands.
    for (const std::string& stale : {std::string(noScoreFile), std::string("0123456789abcdef")}) {
        const auto clash = files.replaceScore(scoreBytes('b'), stale);
        EXPECT_EQ(clash.outcome, Outcome::clash);
        // The answer to a clash holds the 'a' bytes, so the refused 'b' bytes did not get in and
        // the caller has what it needs to redo its change.
        EXPECT_EQ(clash.now.bytes, scoreBytes('a'));
    }
    // The version from the first write still fits, because neither clash changed the file.
    EXPECT_EQ(files.replaceScore(scoreBytes('b'), first.now.version).outcome, Outcome::stored);
    EXPECT_EQ(wholeFile(path("ZARNIX.SCO")), std::string(scoreFileBytes, 'b'));
}

// Each writer marks a byte of its own by read, change, compare-and-swap,
// reading again on a clash: no mark is lost.
TEST_F(ClassFilesTest, ConcurrentScoreWritersLoseNothing) {
    ClassFiles files(folder.path().string());
    constexpr int writers = 16;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        // The number w is copied because the loop goes on changing it while the threads run. The
        // ClassFiles is shared by reference, so it has to outlive the joins below.
        threads.emplace_back([&files, w] {
            for (;;) {
                // Bytes and version come from one read and go back together. Reading again in each
                // round is what brings in the marks others stored meanwhile; reusing the old bytes
                // would wipe those marks out.
                ScoreFile now = files.readScore();
                // Before the first write there are no bytes, and setting byte w of an empty vector
                // would be out of range, so the writer starts from a full-sized block of dots.
                std::vector<std::uint8_t> bytes = now.bytes.empty() ? scoreBytes('.') : now.bytes;
                bytes[static_cast<std::size_t>(w)] = 'x';
                if (files.replaceScore(bytes, now.version).outcome == Outcome::stored) {
                    return;
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    const auto final = files.readScore().bytes;
    // Each writer owns one of the first 16 bytes, so a single lost update would leave a dot among
    // the x marks.
    EXPECT_EQ(std::string(final.begin(), final.begin() + writers), std::string(writers, 'x'));
}

TEST_F(ClassFilesTest, RowsGetTheHeadOnceAndEachIdOnce) {
    ClassFiles files(folder.path().string());
    const RowId first{"devicea1", 1};
    EXPECT_EQ(files.appendRow(RowFile::answers, first, csvHead, answerRow(1)).outcome,
              Outcome::stored);
    // The same id and the same bytes again: the second call reports a duplicate and, as the file
    // comparison below shows, adds neither row nor head.
    EXPECT_EQ(files.appendRow(RowFile::answers, first, csvHead, answerRow(1)).outcome,
              Outcome::duplicate);
    EXPECT_EQ(files.appendRow(RowFile::answers, {"devicea1", 2}, csvHead, answerRow(2)).outcome,
              Outcome::stored);
    EXPECT_EQ(files.appendRow(RowFile::games, {"devicea1", 3}, datHead, gameRecord).outcome,
              Outcome::stored);
    EXPECT_EQ(wholeFile(path("ZARNIX.CSV")), csvHead + answerRow(1) + answerRow(2));
    EXPECT_EQ(wholeFile(path("ZARNIX.DAT")), datHead + gameRecord);

    // A server started again on the folder knows the rows it stored.
    ClassFiles again(folder.path().string());
    // This object has taken no rows itself, so it can recognise the id only from what lies in the
    // folder.
    EXPECT_EQ(again.appendRow(RowFile::answers, {"devicea1", 2}, csvHead, answerRow(2)).outcome,
              Outcome::duplicate);
    // Number 2 was used by devicea1, but an id is the device and the number together, so deviceb2
    // may use it too.
    EXPECT_EQ(again.appendRow(RowFile::answers, {"deviceb2", 2}, csvHead, answerRow(3)).outcome,
              Outcome::stored);
    EXPECT_EQ(wholeFile(path("ZARNIX.CSV")), csvHead + answerRow(1) + answerRow(2) + answerRow(3));
}

// A row whose id reached the journal but whose bytes never reached the
// file (the server stopped between the two) is taken when sent again.
TEST_F(ClassFilesTest, RowCutOffBeforeTheFileIsTakenAgain) {
    {
        ClassFiles files(folder.path().string());
        files.appendRow(RowFile::answers, {"devicea1", 1}, csvHead, answerRow(1));
        files.appendRow(RowFile::answers, {"devicea1", 2}, csvHead, answerRow(2));
    }
    // The cut falls exactly after row 1, which leaves a sound file that lacks all of row 2, while
    // the journal is not touched.
    const std::string cut = csvHead + answerRow(1);
    ASSERT_EQ(::truncate(path("ZARNIX.CSV").c_str(), static_cast<off_t>(cut.size())), 0);
    ClassFiles files(folder.path().string());
    // Row 1 still has its bytes in the file and must stay a duplicate; taking every row again
    // after a cut would double it.
    EXPECT_EQ(files.appendRow(RowFile::answers, {"devicea1", 1}, csvHead, answerRow(1)).outcome,
              Outcome::duplicate);
    EXPECT_EQ(files.appendRow(RowFile::answers, {"devicea1", 2}, csvHead, answerRow(2)).outcome,
              Outcome::stored);
    EXPECT_EQ(wholeFile(path("ZARNIX.CSV")), cut + answerRow(2));
}

// Many pages at once, each row sent twice: every row once, whole.
TEST_F(ClassFilesTest, ConcurrentPagesStoreEveryRowOnce) {
    ClassFiles files(folder.path().string());
    constexpr int pages = 24;
    constexpr int rows = 20;
    std::vector<std::thread> threads;
    for (int p = 0; p < pages; ++p) {
        threads.emplace_back([&files, p] {
            // Adding 1000 gives page1000 to page1023, so every page has a device name of its own
            // and all names are equally long.
            const std::string device = "page" + std::to_string(1000 + p);
            for (int r = 1; r <= rows; ++r) {
                for (int twice = 0; twice < 2; ++twice) {
                    // Row r of page p carries p as its number a, so rows of different pages differ
                    // in text as well as in id. In all, 24 pages with 20 rows make 480 different
                    // rows, sent 960 times.
                    const auto write = files.appendRow(RowFile::answers,
                                                       {device, static_cast<std::uint64_t>(r)},
                                                       csvHead,
                                                       answerRow(r, p));
                    // The second sending is expected to be a duplicate, so only a failure is ruled
                    // out here. Lost or doubled rows show in the comparison at the end.
                    EXPECT_NE(write.outcome, Outcome::failed) << write.error;
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    const std::string csv = wholeFile(path("ZARNIX.CSV"));
    ASSERT_TRUE(csv.starts_with(csvHead));
    // The threads finish in no fixed order, so the rows are compared without regard to order. A
    // multiset keeps count of equal rows; a plain set would hide a row stored twice.
    std::multiset<std::string> got;
    for (std::size_t at = csvHead.size(); at < csv.size();) {
        // The end is taken past the line break, so each piece is a row with its own ending, just
        // as answerRow builds it.
        const std::size_t end = csv.find("\r\n", at) + 2;
        got.insert(csv.substr(at, end - at));
        at = end;
    }
    std::multiset<std::string> wanted;
    for (int p = 0; p < pages; ++p) {
        for (int r = 1; r <= rows; ++r) {
            wanted.insert(answerRow(r, p));
        }
    }
    EXPECT_EQ(got, wanted);
}

// The window game appends under the file's lock: the server waits for it
// and writes after its row, never into it.
TEST_F(ClassFilesTest, RowsWaitForTheWindowGamesLock) {
    test_support::writeWholeFile(path("ZARNIX.CSV"), csvHead);
    const int game = ::open(path("ZARNIX.CSV").c_str(), O_WRONLY | O_APPEND);
    // The lock is taken before the page thread starts, so the server cannot get to the file first.
    ASSERT_EQ(::flock(game, LOCK_EX), 0);
    ClassFiles files(folder.path().string());
    std::thread page([&] {
        files.appendRow(RowFile::answers, {"devicea1", 1}, csvHead, answerRow(1));
    });
    // This gives the thread time to reach the lock. If it comes later than that, the game's row is
    // still first and the result is the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string gameRow = answerRow(9, 9, "BOB");
    ASSERT_EQ(::write(game, gameRow.data(), gameRow.size()), static_cast<ssize_t>(gameRow.size()));
    ::flock(game, LOCK_UN);
    ::close(game);
    // The lock has to be released before this join, or the page would wait for the lock and the
    // test for the page.
    page.join();
    EXPECT_EQ(wholeFile(path("ZARNIX.CSV")), csvHead + gameRow + answerRow(1));
}

TEST_F(ClassFilesTest, FullDiskKeepsWhatWasStored) {
    ClassFiles fits(folder.path().string());
    fits.appendRow(RowFile::answers, {"devicea1", 1}, csvHead, answerRow(1));
    fits.replaceScore(scoreBytes('a'), noScoreFile);
    const std::string before = wholeFile(path("ZARNIX.CSV"));

    // The space is set to 30 bytes. The time stamp of an answer row alone takes 25, so a whole row
    // does not fit.
    ClassFiles full(folder.path().string(), DiskSpace{std::size_t{30}});
    const auto row = full.appendRow(RowFile::answers, {"devicea1", 2}, csvHead, answerRow(2));
    EXPECT_EQ(row.outcome, Outcome::diskFull);
    // The current version is passed, so a clash cannot be the reason for the refusal and lack of
    // space is what remains.
    EXPECT_EQ(full.replaceScore(scoreBytes('b'), full.readScore().version).outcome,
              Outcome::diskFull);
    // Equal text means that no part of the refused row was left at the end, where the next row
    // would have run into it.
    EXPECT_EQ(wholeFile(path("ZARNIX.CSV")), before);
    EXPECT_EQ(wholeFile(path("ZARNIX.SCO")), std::string(scoreFileBytes, 'a'));
    // With room again the row that failed is taken.
    ClassFiles room(folder.path().string());
    EXPECT_EQ(room.appendRow(RowFile::answers, {"devicea1", 2}, csvHead, answerRow(2)).outcome,
              Outcome::stored);
}

} // namespace
} // namespace zarnix::server
