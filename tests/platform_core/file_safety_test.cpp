// SPDX-License-Identifier: GPL-3.0-or-later
// Saving beside a user's file in a folder others share: nothing planted at
// a name a save may use is followed or reused, new files take the umask's
// permissions, folders that forbid replacing a writable file get it
// rewritten in place whole or not at all, and every failure is told.
#include "platform/backend.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/in_place.h"
#include "platform/kit.h"
#include "platform/kit_internals.h"
#include "tests/support/event_recorder.h"
#include "tests/support/still_backend.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zarnix {

using test_support::bytesOf;
using test_support::readWholeFile;
using test_support::StillBackend;
using test_support::TemporaryFolder;
using test_support::writeWholeFile;

namespace {

// An update's change hands back bytes it owns, so the text is copied char by char; no closing zero
// is added, and "new" gives three bytes.
std::vector<std::uint8_t> vectorOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// Takes the path by value and turns it round in place: "/tmp/a" becomes "\tmp\a", the leading
// slash included.
std::string dosName(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Looks with lstat, so a link left at the name shows its own mode and not its target's. The mask
// drops the file type but keeps the set-id and sticky bits. When lstat fails the test is marked
// failed and the zeroed struct gives 0.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// After a failed lstat this returns 0, which is also root's number, so the recorded failure is
// what tells the two apart.
uid_t ownerOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_uid;
}

// The text is captured by value because the returned function outlives the argument. It ignores
// what was read and never gives nullopt, so an update with it asks for a write whatever the file
// held.
Kit::FileChange writes(const std::string& text) {
    return [text](const FileRead&) { return std::optional(vectorOf(text)); };
}

// The members are built in the order written, the backend before the kit that takes it. The
// constructor's body runs once they all exist, so the kit gets the address of a finished recorder.
class FileSafety : public ::testing::Test {
  protected:
    FileSafety() { kit.setEventSink(&recorder); }
    // The clock stands still at this moment, which lets the problem log's time stamp be compared
    // as fixed text further down.
    StillBackend backend{946'720'800}; // 2000-01-01 10:00 local time
    Kit kit{backend};
    test_support::EventRecorder recorder;
    TemporaryFolder folder;

    // Directory order is unspecified, so the names are sorted before they are compared. Names with
    // a leading dot are listed too, which shows a temporary file left behind under whatever name
    // it had.
    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// What another user may plant at a name a save may use.
enum class Plant { linkToPrivateFile, danglingLink, fifo };

// ASSERT needs a function returning void, and a failure leaves just this helper: the calling test
// is marked failed but goes on.
void plant(Plant what, const std::string& name, const std::string& victim) {
    switch (what) {
    case Plant::linkToPrivateFile:
        ASSERT_EQ(::symlink(victim.c_str(), name.c_str()), 0);
        break;
    case Plant::danglingLink:
        // The target does not exist. An open that may create files would make it through the link,
        // and the test looks for exactly that file.
        ASSERT_EQ(::symlink((victim + ".made").c_str(), name.c_str()), 0);
        break;
    case Plant::fifo:
        // Opening a fifo for writing waits until somebody reads, so a save that opened this one
        // plainly would hang.
        ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
        break;
    }
}

// Every name an earlier version saved through, with this program's number,
// and the names of the copy: planted links and fifos are never followed,
// opened or given the score file's permissions.
TEST_F(FileSafety, NothingPlantedAtTheNamesASaveMayUseIsFollowed) {
    // The kit runs inside the test's own process, so this is the number its saves would carry.
    const std::string pid = std::to_string(::getpid());
    const std::vector<std::string> names = {"ZARNIX.SCO.new-" + pid,
                                            "TEMP.PCX.new-" + pid,
                                            "ZARNIX.SCO.bad",
                                            "ZARNIX.SCO.bad.new-" + pid,
                                            "ZARNIX.SCO.new-" + pid + "-0000000000000000"};
    // Both folders are made anew for each kind of plant, so nothing left from one round can hide
    // or cause a result in the next.
    for (const Plant what : {Plant::linkToPrivateFile, Plant::danglingLink, Plant::fifo}) {
        TemporaryFolder shared;
        TemporaryFolder privateFolder;
        const std::string victim = privateFolder.file("secret");
        writeWholeFile(victim, "private");
        ::chmod(victim.c_str(), 0600);
        for (const std::string& name : names) {
            plant(what, shared.file(name), victim);
        }
        const std::string scores = shared.file("ZARNIX.SCO");
        writeWholeFile(scores, "rejected");
        ::chmod(scores.c_str(), 0666);

        // The copy has to come first: it must catch "rejected" before the update puts "scores" in
        // its place. The copy's own final name is among the planted ones.
        EXPECT_TRUE(kit.keepCopy(scores, ".bad"));
        EXPECT_TRUE(kit.updateFile(scores, 100, writes("scores")));
        EXPECT_TRUE(kit.replaceFile(shared.file("TEMP.PCX"), bytesOf("picture")));

        EXPECT_EQ(readWholeFile(victim), "private");
        // The score file is 0666 here. Had its permissions been applied through a planted link,
        // the victim would have lost its 0600.
        EXPECT_EQ(modeOf(victim), 0600u);
        EXPECT_FALSE(std::filesystem::exists(victim + ".made"));
        EXPECT_EQ(readWholeFile(scores), "scores");
        EXPECT_EQ(readWholeFile(shared.file("ZARNIX.SCO.bad")), "rejected");
        // symlink_status does not follow links, so a planted link still standing at the copy's
        // name fails here even if it led to a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::filesystem::symlink_status(shared.file("ZARNIX.SCO.bad"))));
        EXPECT_EQ(readWholeFile(shared.file("TEMP.PCX")), "picture");
    }
}

TEST_F(FileSafety, NewFilesTakeThePermissionsTheUmaskAllows) {
    struct Case {
        mode_t umask;
        mode_t expected;
    };
    // umask can be read only by setting it, so 0 goes in for a moment to fetch the old value. The
    // mask belongs to the whole process and is put back after the loop.
    const mode_t before = ::umask(0);
    // The expected mode is 0666 without the bits of the mask: 022 takes write from group and
    // others and leaves 0644, 077 leaves 0600.
    for (const Case c : {Case{002, 0664}, Case{022, 0644}, Case{000, 0666}, Case{077, 0600}}) {
        TemporaryFolder shared;
        ::umask(c.umask);
        const std::string scores = shared.file("ZARNIX.SCO");
        ASSERT_TRUE(kit.updateFile(scores, 100, writes("new")));
        ASSERT_TRUE(kit.appendFile(shared.file("ZARNIX.DAT"), bytesOf("record\n")));
        // Making a file by update, by append and by copy are three separate paths, and the mask
        // must rule in all of them.
        ASSERT_TRUE(kit.keepCopy(scores, ".bad"));
        EXPECT_EQ(modeOf(scores), c.expected) << std::oct << c.umask;
        EXPECT_EQ(modeOf(shared.file("ZARNIX.DAT")), c.expected);
        EXPECT_EQ(modeOf(shared.file("ZARNIX.SCO.bad")), c.expected);
    }
    ::umask(before);
}

TEST_F(FileSafety, AReplacedFileKeepsItsPermissions) {
    const std::string scores = folder.file("ZARNIX.SCO");
    writeWholeFile(scores, "old");
    // Under a usual mask of 022 a newly made file would be 0644. Finding 0666 or 0664 afterwards
    // shows that the mode came from the file that was there before.
    for (const mode_t mode : {0666u, 0664u, 0640u}) {
        ::chmod(scores.c_str(), mode);
        ASSERT_TRUE(kit.updateFile(scores, 100, writes("new")));
        EXPECT_EQ(modeOf(scores), mode);
    }
}

// A rewrite in place stopped at each of its steps (the disk full after so
// many bytes) leaves the old image or, completed by the next reader, the new.
TEST_F(FileSafety, ARewriteInPlaceIsWholeOrNotAtAll) {
    struct Case {
        std::string old, next;
    };
    // One case shrinks the file from 22 bytes to 3, so an old tail must go; the other grows it
    // from 3 to 14.
    for (const Case& c : {Case{"the old scores, longer", "new"}, Case{"old", "the new scores"}}) {
        // Before the old bytes are touched, room is needed for the new ones and 24 more, as many
        // as the sixteen-character mark and eight-byte length built in the next test. For "new"
        // that makes 27.
        const std::size_t journal = c.next.size() + 24;
        // Stops the rewrite after every possible number of bytes. For "new" the room runs from 0
        // to 30, and only 30 lets the rewrite report success.
        for (std::size_t room = 0; room <= journal + c.next.size(); ++room) {
            TemporaryFolder shared;
            const std::string path = shared.file("ZARNIX.SCO");
            writeWholeFile(path, c.old);
            const int fd = ::open(path.c_str(), O_RDWR);
            DiskSpace disk{room};
            const bool done = rewriteInPlace(fd, bytesOf(c.next), disk);
            ::close(fd);
            EXPECT_EQ(done, room >= journal + c.next.size()) << room;

            // The turning point is the complete journal, not the reported success. With "new",
            // room 26 still shows the old text, while 27 to 29 show the new one although
            // rewriteInPlace returned false.
            const std::string seen = room < journal ? c.old : c.next;
            const FileRead read = kit.readDataFile(path, 100);
            EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), seen) << room;
            std::string current;
            // A change that gives nullopt writes nothing of its own. The file on disk must
            // nevertheless be whole afterwards, so an update finishes a stopped rewrite before it
            // asks for the change.
            ASSERT_TRUE(kit.updateFile(path, 100, [&](const FileRead& now) {
                current.assign(now.bytes.begin(), now.bytes.end());
                return std::nullopt;
            }));
            EXPECT_EQ(current, seen) << room;
            EXPECT_EQ(readWholeFile(path), seen) << room; // finished on disk
        }
    }
}

TEST_F(FileSafety, AFileThatOnlyLooksStoppedIsReadAsItIs) {
    const std::string path = folder.file("ZARNIX.SCO");
    // The mark stands at the end of the file with a length of eight 0xff bytes after it. No
    // journal can be that long, so the 28 bytes must come back untouched, "head" and mark
    // included.
    std::string bytes = "ZARNIX REWRITE 1";
    bytes += std::string(8, '\xff'); // a length no file can hold
    writeWholeFile(path, "head" + bytes);
    const FileRead read = kit.readDataFile(path, 100);
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "head" + bytes);
}

// Runs `work` in a child process as user `uid` (groups `gid`); its result.
bool asUser(uid_t uid, gid_t gid, const std::function<bool()>& work) {
    // Giving up root cannot be undone within a process, so a child does it and the test itself
    // stays root. Memory is copied by the fork: what the work changes there is lost, and just its
    // result comes back.
    const pid_t child = ::fork();
    if (child == 0) {
        // The user goes last, because after setuid the process may no longer change its groups.
        // The child leaves through _exit, so it runs none of the test program's exit handlers.
        const bool switched = ::setgroups(1, &gid) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
        ::_exit(switched && work() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A failed switch of user, a failed save and a child killed by a signal all come out as false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The kernel takes plain numbers, so no accounts need to exist for these. Teacher and child differ
// as users but act in the same group.
constexpr uid_t teacher = 64'991;
constexpr uid_t child = 64'992;
constexpr gid_t pupils = 64'990;

// Runs the saves as users other than the folder's owner, since root is not held back by the
// permissions these tests are about.
class SharedFolder : public FileSafety {
  protected:
    // A skip raised in SetUp keeps the test's body from running at all.
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root to act as two users";
        }
    }
    // The child builds a kit and backend of its own, so messages and events of this save do not
    // reach the fixture's recorder. Look at the disk and the returned flag instead.
    bool saveAsChild(const std::string& path, const std::string& text) {
        return asUser(child, pupils, [&] {
            StillBackend quiet;
            Kit childKit(quiet);
            return childKit.updateFile(path, 100, writes(text));
        });
    }
};

// The teacher's score file, writable for all, in a sticky folder: the
// folder forbids replacing it, so it is rewritten in place.
TEST_F(SharedFolder, AStickyFolderGetsAnotherUsersWritableFileRewritten) {
    ::chmod(folder.path().c_str(), 01777);
    // In a sticky folder a name may be replaced or removed by the owner of the file, the owner of
    // the folder or root. The saving child is none of them, yet may write into the file itself.
    const std::string scores = folder.file("ZARNIX.SCO");
    writeWholeFile(scores, "the teacher's file");
    ASSERT_EQ(::chown(scores.c_str(), teacher, pupils), 0);
    ::chmod(scores.c_str(), 0666);
    ASSERT_TRUE(saveAsChild(scores, "scores"));
    EXPECT_EQ(readWholeFile(scores), "scores");
    // A file swapped in by rename would belong to the child. The teacher still owning it shows
    // that the same file was written into.
    EXPECT_EQ(ownerOf(scores), teacher);
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{"ZARNIX.SCO"});
}

TEST_F(SharedFolder, AReadOnlyFolderGetsAWritableFileRewritten) {
    const std::string scores = folder.file("ZARNIX.SCO");
    writeWholeFile(scores, "old");
    ::chmod(scores.c_str(), 0666);
    ::chmod(folder.path().c_str(), 0755);
    // With 0755 the child can make no name in root's folder, so not even a temporary file is
    // possible. The existing file can still be written, while a new one, tried below, must fail.
    ASSERT_TRUE(saveAsChild(scores, "scores"));
    EXPECT_EQ(readWholeFile(scores), "scores");
    EXPECT_FALSE(saveAsChild(folder.file("ZARNIX.DAT"), "cannot be made"));
}

// A group folder with the set-group-id bit: what one child saves with
// umask 002 the next one replaces.
TEST_F(SharedFolder, AGroupFolderSharesUnderUmask002) {
    // The group may make and replace names here, and the set-group-id bit hands the folder's group
    // on to new files.
    ASSERT_EQ(::chown(folder.path().c_str(), 0, pupils), 0);
    ::chmod(folder.path().c_str(), 02775);
    // Forked children inherit the mask, so it is set before either save: 0666 without 002 gives
    // 0664, which keeps the file writable for the group.
    const mode_t before = ::umask(002);
    const std::string scores = folder.file("ZARNIX.SCO");
    ASSERT_TRUE(asUser(teacher, pupils, [&] {
        StillBackend quiet;
        Kit teacherKit(quiet);
        return teacherKit.updateFile(scores, 100, writes("first"));
    }));
    ASSERT_TRUE(saveAsChild(scores, "second"));
    ::umask(before);
    EXPECT_EQ(readWholeFile(scores), "second");
    EXPECT_EQ(modeOf(scores), 0664u);
}

TEST_F(FileSafety, AFailedFirstSaveLeavesNothingBehind) {
    // Three bytes hold neither "picture" nor "scores", so both saves stop part of the way through.
    kit.simulateDiskSpace(3);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(kit.replaceFile(folder.file("TEMP.PCX"), bytesOf("picture")));
    EXPECT_FALSE(kit.updateFile(folder.file("ZARNIX.SCO"), 100, writes("scores")));
    ::testing::internal::GetCapturedStderr();
    // An empty list rules out a cut-off file under the real name as well as a temporary one beside
    // it.
    EXPECT_EQ(namesInFolder(), std::vector<std::string>{});
}

// A failure reaches standard error, the problem log of the data folder, the
// event log and the window's title; a later save clears the title.
TEST_F(FileSafety, AFailedSaveIsToldEverywhereThePlayerMayLook) {
    kit.setDataFolder(dosName(folder.path().string()) + "\\");
    const std::string scores = folder.file("ZARNIX.SCO");
    // A folder at the file's name stops the save even when the tests run as root, whom file
    // permissions would not stop.
    std::filesystem::create_directory(scores);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(kit.updateFile(scores, 100, writes("scores")));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write " + scores), std::string::npos) << err;
    // The event carries path and reason alone; the words "cannot write" belong to the line on
    // standard error, the title and the log.
    EXPECT_EQ(recorder.failures, std::vector<std::string>{scores + ": not a regular file"});
    ASSERT_EQ(backend.titleProblems.size(), 1u);
    EXPECT_TRUE(
        backend.titleProblems[0].starts_with("scores are not being saved: cannot write " + scores))
        << backend.titleProblems[0];
    // The log turns up in the data folder set above, its stamp taken from the backend's fixed
    // clock.
    const std::string log = readWholeFile(folder.file("ZARNIX.LOG"));
    EXPECT_TRUE(log.starts_with("2000-01-01 10:00:00 cannot write " + scores)) << log;
    EXPECT_TRUE(log.ends_with(": not a regular file\n")) << log;

    // remove also takes away an empty folder, which frees the name for the save that must clear
    // the title.
    std::filesystem::remove(scores);
    EXPECT_TRUE(kit.updateFile(scores, 100, writes("scores")));
    EXPECT_EQ(backend.titleProblems.back(), "");
}

TEST_F(FileSafety, ACaptureOrLogNotWrittenNamesWhatIsLost) {
    // The folder is never made, so both writes fail. What the title calls lost depends on which
    // file it was.
    const std::string missing = folder.file("missing/");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(kit.replaceFile(missing + "TEMP.PCX", bytesOf("picture")));
    EXPECT_FALSE(kit.appendFile(missing + "ZARNIX.DAT", bytesOf("record")));
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(backend.titleProblems.size(), 2u);
    EXPECT_TRUE(backend.titleProblems[0].starts_with("the screen was not saved"))
        << backend.titleProblems[0];
    EXPECT_TRUE(backend.titleProblems[1].starts_with("games are not being logged"))
        << backend.titleProblems[1];
}

// Lost scores stay in the title while other files fail and recover.
TEST_F(FileSafety, TheTitleTellsOfLostScoresFirstUntilTheyAreSaved) {
    const std::string scores = folder.file("ZARNIX.SCO");
    const std::string capture = folder.file("TEMP.PCX");
    std::filesystem::create_directory(scores);
    std::filesystem::create_directory(capture);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(kit.updateFile(scores, 100, writes("scores")));
    EXPECT_FALSE(kit.replaceFile(capture, bytesOf("picture")));
    std::filesystem::remove(capture);
    EXPECT_TRUE(kit.replaceFile(capture, bytesOf("picture")));
    std::filesystem::remove(scores);
    EXPECT_TRUE(kit.updateFile(scores, 100, writes("scores")));
    ::testing::internal::GetCapturedStderr();
    // Four saves give four titles, even where the text stays the same: scores fail, capture fails,
    // capture recovers, scores recover. The first three must speak of the scores, and the last is
    // empty.
    ASSERT_EQ(backend.titleProblems.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(backend.titleProblems[static_cast<std::size_t>(i)].starts_with(
            "scores are not being saved"))
            << i;
    }
    EXPECT_EQ(backend.titleProblems[3], "");
}

// The folder as the player wrote it is named once, with the real folder;
// every message names the file by its real path.
TEST_F(FileSafety, MessagesNameAFileOneWay) {
    const std::string missing = folder.path().string() + "/missing";
    const std::string dosFolder = dosName(missing) + "\\";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(kit.updateFile(dosFolder + "ZARNIX.SCO", 100, writes("a")));
    EXPECT_FALSE(kit.appendFile(dosFolder + "ZARNIX.DAT", bytesOf("b")));
    // Asking for a name touches no file, and must not announce the folder again either.
    EXPECT_EQ(kit.fileNameInMessages(dosFolder + "ZARNIX.CSV"), missing + "/ZARNIX.CSV");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The whole output is compared, so a second line about the folder or a message with the DOS
    // name would fail. The folder appears once with its backslashes and once as the real path.
    const std::string expected = "zarnix: the folder " + dosFolder + " is " + missing +
                                 "/\n"
                                 "zarnix: cannot write " +
                                 missing +
                                 "/ZARNIX.SCO: No such file or directory\n"
                                 "zarnix: cannot write " +
                                 missing + "/ZARNIX.DAT: No such file or directory\n";
    EXPECT_EQ(err, expected);
}

} // namespace
} // namespace zarnix
