// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's files: DOS names, the atomic replace, the one-write append, and
// failures that return false with a line on standard error.
#include "platform/backend.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/kit_internals.h"
#include "tests/support/event_recorder.h"
#include "tests/support/still_backend.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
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

// Changes every slash, the leading one too, so a whole absolute path can be handed to the kit in
// DOS form.
std::string dosName(const std::string& path) {
    std::string dos = path;
    for (char& c : dos) {
        if (c == '/') {
            c = '\\';
        }
    }
    return dos;
}

// The constructor's body runs after the members are built, so the recorder exists when the kit is
// given its address. The desktop folder tests at the end build on this fixture too.
class KitFiles : public ::testing::Test {
  protected:
    KitFiles() { kit.setEventSink(&recorder); }
    StillBackend backend;
    Kit kit{backend};
    test_support::EventRecorder recorder;
    TemporaryFolder folder;

    // Counts whatever lies directly in the folder; a default-made iterator marks the end. Tests
    // that save one file expect 1, so a temporary file left over shows as 2.
    std::size_t entriesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()));
    }
};

TEST_F(KitFiles, ReplaceWritesTheWholeFileAndTellsTheLogAfterwards) {
    const std::string path = folder.file("ZARNIX.SCO");
    // The longer text goes first on purpose: if the 6 bytes of "second" were written over its 26
    // without cutting the file, the old tail would still be there.
    ASSERT_TRUE(kit.replaceFile(path, bytesOf("first version, rather long")));
    ASSERT_TRUE(kit.replaceFile(path, bytesOf("second")));
    EXPECT_EQ(readWholeFile(path), "second");
    EXPECT_EQ(kit.fileSize(path), 6);
    // One event for each successful save, even when the same file is saved twice.
    EXPECT_EQ(recorder.files, (std::vector<std::string>{path, path}));
    EXPECT_EQ(entriesInFolder(), 1u); // nothing left beside it
}

TEST_F(KitFiles, BackslashesAreFolderSeparators) {
    std::filesystem::create_directories(folder.path() / "home" / "ann" / "maths");
    const std::string dos = dosName(folder.path().string()) + "\\home\\ann\\maths\\ZARNIX.SCO";
    ASSERT_TRUE(kit.replaceFile(dos, bytesOf("scores")));
    const std::string native = folder.file("home/ann/maths/ZARNIX.SCO");
    EXPECT_EQ(readWholeFile(native), "scores");
    // Listeners are told the real path with slashes, not the DOS name that was passed in.
    EXPECT_EQ(recorder.files.back(), native);

    // Reading, asking the size and appending must each turn the name round as well, or they would
    // look for a file with backslashes in its name.
    const FileRead read = kit.readDataFile(dos, 100);
    ASSERT_EQ(read.found, FileRead::Found::File);
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "scores");
    EXPECT_EQ(kit.fileSize(dos), 6);

    const std::string log = dosName(folder.path().string()) + "\\home\\ann\\maths\\ZARNIX.DAT";
    ASSERT_TRUE(kit.appendFile(log, bytesOf("one\r\n")));
    EXPECT_EQ(readWholeFile(folder.file("home/ann/maths/ZARNIX.DAT")), "one\r\n");
}

TEST_F(KitFiles, AppendAddsRecordsAtTheEnd) {
    const std::string path = folder.file("ZARNIX.DAT");
    ASSERT_TRUE(kit.appendFile(path, bytesOf("ANN,1\r\n")));
    // Nothing is put between records; each brings its own line end.
    ASSERT_TRUE(kit.appendFile(path, bytesOf("BOB,2\r\n")));
    EXPECT_EQ(readWholeFile(path), "ANN,1\r\nBOB,2\r\n");
    EXPECT_EQ(recorder.files.size(), 2u);
}

// Two programs sharing a new log: only the first writes the head.
TEST_F(KitFiles, AppendWritesTheHeadOnlyIntoAnEmptyFile) {
    const std::string path = folder.file("ZARNIX.DAT");
    // The file exists but is empty. What decides about the head is the size, not whether the file
    // had to be made.
    writeWholeFile(path, "");
    ASSERT_TRUE(kit.appendFile(path, bytesOf("ANN\r\n"), bytesOf("HEAD\r\n")));
    // The same head is offered again, but the file now holds bytes, so just the record is added.
    ASSERT_TRUE(kit.appendFile(path, bytesOf("BOB\r\n"), bytesOf("HEAD\r\n")));
    EXPECT_EQ(readWholeFile(path), "HEAD\r\nANN\r\nBOB\r\n");
}

TEST_F(KitFiles, MissingFilesReadAsNothing) {
    EXPECT_EQ(kit.readDataFile(folder.file("NONE.SCO"), 100).found, FileRead::Found::Missing);
    // -1 stands for no such file and is also the answer for a folder, so it stays distinct from
    // the 0 of an empty file.
    EXPECT_EQ(kit.fileSize(folder.file("NONE.SCO")), -1);
    EXPECT_EQ(kit.fileSize(folder.path().string()), -1); // a folder is no file
    writeWholeFile(folder.file("EMPTY"), "");
    EXPECT_EQ(kit.fileSize(folder.file("EMPTY")), 0);
    // An empty file is found and merely has no bytes. A caller that tests the bytes alone cannot
    // tell it from a missing one.
    EXPECT_EQ(kit.readDataFile(folder.file("EMPTY"), 100).found, FileRead::Found::File);
}

TEST_F(KitFiles, MissingFolderGivesFalseAndOneLineNamingTheFile) {
    const std::string score = folder.file("no/such/folder/ZARNIX.SCO");
    const std::string data = folder.file("no/such/folder/ZARNIX.DAT");
    // Replace and append reach the disk in different ways, so both are made to fail on the same
    // missing folder.
    for (const bool replace : {true, false}) {
        ::testing::internal::CaptureStderr();
        const bool written =
            replace ? kit.replaceFile(score, bytesOf("x")) : kit.appendFile(data, bytesOf("x"));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(written);
        EXPECT_NE(err.find(replace ? score : data), std::string::npos) << err;
        EXPECT_NE(err.find("No such file or directory"), std::string::npos) << err;
        // Counting line ends catches a failure reported twice, once where it happened and once by
        // a caller.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // The event for a written file must not be sent when the write failed.
    EXPECT_TRUE(recorder.files.empty());
}

// A write that fails halfway (here: the file-size limit) must leave the old
// file as it was and nothing beside it.
TEST_F(KitFiles, FailedReplaceKeepsTheOldFile) {
    const std::string path = folder.file("ZARNIX.SCO");
    ASSERT_TRUE(kit.replaceFile(path, bytesOf("old scores")));

    // Passing the file-size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write return an error that the kit can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Just the soft limit is lowered, so it can be raised again without root. The 4096 bytes to be
    // saved cannot fit under 512, which breaks the write off part of the way.
    small.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &small);
    ::testing::internal::CaptureStderr();
    const bool written = kit.replaceFile(path, bytesOf(std::string(4096, 'n')));
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Limit and handler hold for the whole process, so they are put back before the checks, which
    // may print or read files themselves.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(err.find(path), std::string::npos) << err;
    EXPECT_EQ(readWholeFile(path), "old scores");
    EXPECT_EQ(entriesInFolder(), 1u);
    // The one event comes from the first save; the failed one must add none.
    EXPECT_EQ(recorder.files.size(), 1u);
}

TEST_F(KitFiles, ReplaceOverAFolderFailsWithoutHarm) {
    const std::string path = folder.file("TEMP.PCX");
    std::filesystem::create_directory(path);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(kit.replaceFile(path, bytesOf("picture")));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path), std::string::npos);
    // The folder must still be a folder: it may be neither removed nor moved aside to make room
    // for the picture.
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(entriesInFolder(), 1u);
}

// Data files that are no regular file are refused at once, never waited on.
TEST_F(KitFiles, PipesDevicesAndFoldersAreRefusedWithoutBlocking) {
    // Opening a fifo to read normally waits for a writer. None ever comes here, so a plain open
    // would hang the test.
    const std::string pipe = folder.file("ZARNIX.DAT");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string zero = folder.file("ZARNIX.SCO");
    // The link is the test user's own and may be followed, so the refusal must come from looking
    // at the target. /dev/zero never ends and would give bytes for as long as it was read.
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const std::string& path : {pipe, zero, folder.path().string()}) {
        const FileRead read = kit.readDataFile(path, 1201);
        EXPECT_EQ(read.found, FileRead::Found::Unreadable) << path;
        EXPECT_EQ(read.reason, "not a regular file") << path;
        EXPECT_TRUE(read.bytes.empty()) << path;
    }
    for (const bool replace : {true, false}) {
        ::testing::internal::CaptureStderr();
        const bool written =
            replace ? kit.replaceFile(zero, bytesOf("x")) : kit.appendFile(pipe, bytesOf("x"));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(written);
        EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // The refused writes must leave both names as they are, the link not replaced by a file and
    // the pipe not removed.
    EXPECT_TRUE(std::filesystem::is_symlink(zero));
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(KitFiles, ReadingStopsAtTheLimit) {
    const std::string path = folder.file("ZARNIX.SCO");
    // Ten million bytes against a limit of 1201: the result holds exactly 1201 and still counts as
    // found. Nothing else marks the cut, so a caller that must notice a longer file has to ask for
    // more than it accepts.
    writeWholeFile(path, std::string(10'000'000, 'x'));
    const FileRead read = kit.readDataFile(path, 1201);
    EXPECT_EQ(read.found, FileRead::Found::File);
    EXPECT_EQ(read.bytes.size(), 1201u);
}

// The executable's library is read through a mapping: its bytes as they
// are, an empty file as no bytes, and anything but a regular file refused
// as the plain read refuses it.
TEST_F(KitFiles, MappedFilesShowTheirBytesAndRefuseWhatIsNoRegularFile) {
    const std::string whole = folder.file("whole");
    writeWholeFile(whole, "MZ and the rest");
    const std::string empty = folder.file("empty");
    // mmap refuses a length of zero, so an empty file cannot simply be mapped like the others and
    // has to be answered as found, without bytes.
    writeWholeFile(empty, "");
    const std::string pipe = folder.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    struct Case {
        std::string path;
        FileRead::Found found;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {whole, FileRead::Found::File, "MZ and the rest"},
        {empty, FileRead::Found::File, ""},
        {folder.file("missing"), FileRead::Found::Missing, ""},
        {pipe, FileRead::Found::Unreadable, ""},
        {folder.path().string(), FileRead::Found::Unreadable, ""},
    };
    for (const Case& c : cases) {
        // The mapping stays in scope until its bytes have been compared.
        const MappedFile mapped = MappedFile::open(c.path);
        EXPECT_EQ(mapped.found(), c.found) << c.path;
        const auto bytes = mapped.bytes();
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.path;
    }
    MappedFile moved = MappedFile::open(whole);
    // After the move one object holds the mapping. The source must show no bytes, and the 15 of
    // "MZ and the rest" must still be readable through the new holder.
    MappedFile kept = std::move(moved);
    EXPECT_TRUE(moved.bytes().empty());
    EXPECT_EQ(kept.bytes().size(), 15u);
}

// A disk that fills up in the middle of a record: the record is cut off
// again, and the line names the real cause.
TEST_F(KitFiles, ARecordThatDoesNotFitLeavesNothing) {
    const std::string path = folder.file("ZARNIX.DAT");
    ASSERT_TRUE(kit.appendFile(path, bytesOf("head\r\n")));
    // The record has 30 bytes and room is left for 10, so its beginning could reach the file. The
    // check below wants the six bytes of the head line and nothing more.
    kit.simulateDiskSpace(10);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(kit.appendFile(path, bytesOf("\r\nPlayer = ANN    Score = 20\r\n")));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readWholeFile(path), "head\r\n");
    EXPECT_NE(err.find(path + ": No space left on device"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(recorder.files.size(), 1u);
}

TEST_F(KitFiles, AReplaceThatDoesNotFitKeepsTheOldFile) {
    const std::string path = folder.file("ZARNIX.SCO");
    ASSERT_TRUE(kit.replaceFile(path, bytesOf("old scores")));
    // Three of the ten new bytes fit. Had they been written over the old file, "old scores" could
    // not be read back afterwards.
    kit.simulateDiskSpace(3);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(kit.replaceFile(path, bytesOf("new scores")));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
    EXPECT_EQ(readWholeFile(path), "old scores");
    EXPECT_EQ(entriesInFolder(), 1u);
}

// The same on a real disk of 64 KiB, when this machine lets the test mount
// one.
TEST_F(KitFiles, ARealFullDiskTearsNoRecord) {
    const std::string disk = folder.file("disk");
    std::filesystem::create_directory(disk);
    // Mounting needs rights an ordinary user lacks, so a refusal skips the test and does not fail
    // it.
    if (::mount("zarnix-full", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small disk here: " << std::strerror(errno);
    }
    const std::string path = disk + "/ZARNIX.DAT";
    const std::string record(1000, 'r');
    ::testing::internal::CaptureStderr();
    int written = 0;
    // The append is tried first and counted after it succeeded, so the failing one is not in the
    // count. The bound ends the loop should the disk never fill; 64 KiB hold at most 65 records of
    // 1000 bytes.
    while (kit.appendFile(path, bytesOf(record)) && written < 1000) {
        ++written;
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The size is taken while the disk is mounted, since its files vanish with it. Unmounting
    // comes before the checks so that the folder can be cleared away afterwards.
    const long size = kit.fileSize(path);
    ::umount(disk.c_str());
    EXPECT_GT(written, 10);
    EXPECT_LT(written, 1000);
    // An exact multiple of 1000 means that no part of the failing record stayed behind.
    EXPECT_EQ(size, 1000L * written);
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
}

TEST_F(KitFiles, ReplaceGoesThroughALinkToItsTarget) {
    std::filesystem::create_directory(folder.file("real"));
    const std::string target = folder.file("real/SCORES");
    writeWholeFile(target, "old");
    const std::string link = folder.file("ZARNIX.SCO");
    // A relative target counts from the folder the link lies in, not from the folder the test runs
    // in.
    std::filesystem::create_symlink("real/SCORES", link);
    ASSERT_TRUE(kit.replaceFile(link, bytesOf("new")));
    // Renaming a new file onto the link's own name would have put a plain file in its place and
    // left the target old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readWholeFile(target), "new");
    // The target's folder holds just the target again, so the save left no temporary file there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("real")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(KitFiles, AReadOnlyFileIsLeftAlone) {
    const std::string path = folder.file("ZARNIX.SCO");
    writeWholeFile(path, "kept");
    // Replacing by rename asks for write permission on the folder, not on the file. The system
    // alone would let this save through, so the kit has to look at the file's permissions itself.
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(kit.replaceFile(path, bytesOf("new")));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path + ": the file is read-only"), std::string::npos) << err;
    EXPECT_EQ(readWholeFile(path), "kept");
}

// A save killed half way leaves its temporary file; the next save clears
// it, but never one of a program still running.
TEST_F(KitFiles, TemporariesOfKilledSavesAreCleared) {
    // The child ends at once and is waited for, because an ended process keeps its number until
    // then. Afterwards the number stands for a program that is gone.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    const std::string path = folder.file("ZARNIX.SCO");
    const std::string stale = path + ".new-" + std::to_string(child);
    // Process 1 runs as long as the system does, so a temporary file with this number counts as
    // still in use.
    const std::string running = path + ".new-1";
    writeWholeFile(stale, "half");
    writeWholeFile(running, "busy");
    // The ending is no process number, so the file may belong to anybody and has to stay.
    writeWholeFile(path + ".new-x", "not ours");
    ASSERT_TRUE(kit.replaceFile(path, bytesOf("saved")));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_TRUE(std::filesystem::exists(path + ".new-x"));
}

TEST_F(KitFiles, UpdateReadsTheFileAsItIsNowAndWritesWhatTheChangeGives) {
    const std::string path = folder.file("ZARNIX.SCO");
    writeWholeFile(path, "1");
    for (int i = 0; i < 3; ++i) {
        // Each round must be given what the round before wrote: "1", then "1+", then "1++". A kit
        // that kept an older reading would lose a plus sign.
        ASSERT_TRUE(kit.updateFile(path, 100, [](const FileRead& current) {
            std::vector<std::uint8_t> next = current.bytes;
            next.push_back('+');
            return std::optional(next);
        }));
    }
    EXPECT_EQ(readWholeFile(path), "1+++");
    // nullopt means nothing to change. That counts as success, and the file keeps its bytes.
    EXPECT_TRUE(kit.updateFile(path, 100, [](const FileRead&) { return std::nullopt; }));
    EXPECT_EQ(readWholeFile(path), "1+++");
    EXPECT_EQ(entriesInFolder(), 1u);
}

TEST_F(KitFiles, UpdateLeavesAFileThatCannotBeReadAlone) {
    const std::string path = folder.file("ZARNIX.SCO");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // Records whether the change was called. It must not be when the file cannot be read, or it
    // would build new content from nothing and replace data it never saw.
    bool asked = false;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(kit.updateFile(path, 100, [&](const FileRead&) {
        asked = true;
        return std::optional(std::vector<std::uint8_t>{'x'});
    }));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(asked);
    EXPECT_TRUE(std::filesystem::is_fifo(path));
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
}

TEST_F(KitFiles, KeepCopyPutsTheBytesBesideTheFile) {
    const std::string path = folder.file("ZARNIX.SCO");
    // A copy from an earlier time is already there and must give way to the newer bytes, while the
    // file being copied stays where it is.
    writeWholeFile(path + ".bad", "older copy");
    writeWholeFile(path, "rejected bytes");
    ASSERT_TRUE(kit.keepCopy(path, ".bad"));
    EXPECT_EQ(readWholeFile(path + ".bad"), "rejected bytes");
    EXPECT_EQ(readWholeFile(path), "rejected bytes");
}

// What the kit does with a data file at `path`, true when it succeeded.
struct FileUse {
    // Names the use in failure messages; the link tests also go by it to treat "read" and "copy"
    // differently.
    const char* what;
    // A plain function pointer, which lambdas turn into as long as they capture nothing. What they
    // write is therefore fixed inside them.
    bool (*use)(Kit& kit, const std::string& path);
};

// Both link tests below run through this table, so a new way of using a file is checked against
// foreign and own links once it has a row here.
const FileUse fileUses[] = {
    {"append",
     [](Kit& kit, const std::string& path) {
         return kit.appendFile(path, bytesOf("row\r\n"), bytesOf("head\r\n"));
     }},
    {"replace",
     [](Kit& kit, const std::string& path) {
         return kit.replaceFile(path, bytesOf("new scores"));
     }},
    {"update",
     [](Kit& kit, const std::string& path) {
         return kit.updateFile(path, 100, [](const FileRead& current) {
             auto bytes = current.bytes;
             bytes.push_back('+');
             return std::optional(bytes);
         });
     }},
    {"read",
     [](Kit& kit, const std::string& path) {
         // A missing file counts as success here; the result is false just when the kit could not
         // or would not read what is at the name.
         return kit.readDataFile(path, 100).found != FileRead::Found::Unreadable;
     }},
    {"copy", [](Kit& kit, const std::string& path) { return kit.keepCopy(path, ".bad"); }},
};

// A symbolic link that another user put at a file's name, pointing at a
// private file or at nothing, is never followed: the file the link points
// to is neither written, read nor made, and the failure is told. The
// kernel does the same only in sticky folders, with fs.protected_symlinks.
TEST_F(KitFiles, LinksOfAnotherUserAreNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link to another user";
    }
    constexpr uid_t anotherUser = 65534;
    std::filesystem::create_directory(folder.file("private"));
    const std::string secret = folder.file("private/secret");
    // Nothing ever makes this file, so a link to it dangles. If it exists after a round, the kit
    // wrote through the link.
    const std::string made = folder.file("private/made");
    for (const FileUse& use : fileUses) {
        for (const std::string& target : {secret, made}) {
            // Written anew in every round, so each use is judged by what it did itself.
            writeWholeFile(secret, "private");
            const std::string link = folder.file("ZARNIX.SCO");
            // Removes the link of the round before and not its target; a name that is not there is
            // no error.
            std::filesystem::remove(link);
            std::filesystem::create_symlink(target, link);
            // lchown changes the owner of the link itself. chown would follow it and give away the
            // secret, or fail on the dangling one.
            ASSERT_EQ(::lchown(link.c_str(), anotherUser, anotherUser), 0);
            // Cleared so that the count of one below belongs to this use. The titles are not
            // cleared, which is why the last one is looked at.
            recorder.failures.clear();
            ::testing::internal::CaptureStderr();
            EXPECT_FALSE(use.use(kit, link)) << use.what << " " << target;
            const std::string err = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(readWholeFile(secret), "private") << use.what;
            EXPECT_FALSE(std::filesystem::exists(made)) << use.what;
            EXPECT_FALSE(std::filesystem::exists(link + ".bad")) << use.what;
            EXPECT_TRUE(std::filesystem::is_symlink(link)) << use.what;
            // A read returns its reason to the caller in the FileRead, so no message or event is
            // asked of it here. The check after the loops looks at that reason.
            if (std::string(use.what) != "read") {
                EXPECT_NE(err.find("it is a link another user made"), std::string::npos)
                    << use.what << ": " << err;
                ASSERT_EQ(recorder.failures.size(), 1U) << use.what;
                // The failure is told under the name the player used; where the link leads is not
                // part of it.
                EXPECT_TRUE(recorder.failures[0].starts_with(link)) << recorder.failures[0];
                EXPECT_TRUE(recorder.failures[0].ends_with(": it is a link another user made"))
                    << recorder.failures[0];
                EXPECT_NE(backend.titleProblems.back().find("it is a link another user made"),
                          std::string::npos);
            }
        }
    }
    // The loops leave their last link in place, still owned by the other user, so the read can be
    // asked for its reason.
    EXPECT_EQ(kit.readDataFile(folder.file("ZARNIX.SCO"), 100).reason,
              "it is a link another user made");
}

// The player's own links are followed, also a dangling one, which makes the
// file it points to.
TEST_F(KitFiles, ThePlayersOwnLinksAreFollowed) {
    std::filesystem::create_directory(folder.file("mine"));
    for (const FileUse& use : fileUses) {
        for (const bool dangling : {false, true}) {
            const std::string target = folder.file("mine/scores");
            // The target and its copy from the round before must go, or a dangling round would
            // find a file and a copy could pass unmade.
            std::filesystem::remove(target);
            std::filesystem::remove(target + ".bad");
            if (!dangling) {
                writeWholeFile(target, "old");
            }
            const std::string link = folder.file("ZARNIX.SCO");
            std::filesystem::remove(link);
            std::filesystem::create_symlink("mine/scores", link);
            const bool done = use.use(kit, link);
            const std::string what = std::string(use.what) + (dangling ? " dangling" : "");
            // The text starts with the name of the use and may end in " dangling", hence the
            // comparison of beginnings.
            if (dangling && (what.starts_with("copy") || what.starts_with("read"))) {
                continue; // nothing there to copy or read
            }
            EXPECT_TRUE(done) << what;
            EXPECT_TRUE(std::filesystem::is_symlink(link)) << what;
            if (what.starts_with("copy")) {
                // The copy lies beside the file the link leads to, as mine/scores.bad, and not
                // beside the link.
                EXPECT_EQ(readWholeFile(target + ".bad"), "old");
            } else if (!what.starts_with("read")) {
                EXPECT_TRUE(std::filesystem::is_regular_file(target)) << what;
                // With a target, append gives "old" and the row, update gives "old+", and replace
                // gives the new scores: each differs from "old". Through a dangling link the new
                // file must merely not be empty.
                EXPECT_NE(readWholeFile(target), dangling ? "" : "old") << what;
            }
        }
    }
}

// The problem log is opened the same way: another user's link at its name
// costs only the line on standard error.
TEST_F(KitFiles, AForeignLinkAtTheProblemLogIsNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a link to another user";
    }
    const std::string secret = folder.file("secret");
    writeWholeFile(secret, "private");
    const std::string log = folder.file("ZARNIX.LOG");
    std::filesystem::create_symlink(secret, log);
    ASSERT_EQ(::lchown(log.c_str(), 65534, 65534), 0);
    // The problem log goes into the data folder, so this makes the planted link the log's own
    // name.
    kit.setDataFolder(dosName(folder.path().string() + "/"));
    ::testing::internal::CaptureStderr();
    // The folders do not exist, so the append fails and the kit wants to note that in its log,
    // where the link stands.
    EXPECT_FALSE(kit.appendFile(folder.file("NO/SUCH/ZARNIX.DAT"), bytesOf("x")));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readWholeFile(secret), "private");
    // The log's own failure is told as well, with the name of the log and the reason it was not
    // opened.
    EXPECT_NE(err.find("ZARNIX.LOG: it is a link another user made"), std::string::npos) << err;
}

// A record, a problem log or a capture made in a folder that others may
// write into takes the permissions of the score file there; elsewhere, or
// without a score file, the umask's.
TEST_F(KitFiles, NewRecordsInASharedFolderAreMadeAsTheScoreFile) {
    struct Case {
        mode_t folderMode;
        // Without a value no score file is made in that round, so there is nothing to take
        // permissions from.
        std::optional<mode_t> scoreMode;
        mode_t made; // under umask 022
    };
    // With mask 022 a new file would be 0644. The first row expects 0666 and the third 0640, so
    // the score file can loosen as well as tighten the mode. In the last row others may not write
    // the folder, so its score file does not count.
    const Case cases[] = {
        {01777, 0666, 0666}, // a sticky folder for all, its score file writable for all
        {02775, 0664, 0664}, // a group folder
        {02775, 0640, 0640},
        {01777, std::nullopt, 0644},
        {0755, 0666, 0644}, // a folder only its owner writes
    };
    const mode_t oldMask = ::umask(022);
    for (const Case& c : cases) {
        const std::string shared = folder.file("shared");
        std::filesystem::remove_all(shared);
        // The mask also cuts the mode of a new folder, so the wanted one is set by chmod
        // afterwards.
        std::filesystem::create_directory(shared);
        ::chmod(shared.c_str(), c.folderMode);
        if (c.scoreMode) {
            writeWholeFile(shared + "/ZARNIX.SCO", "scores");
            ::chmod((shared + "/ZARNIX.SCO").c_str(), *c.scoreMode);
        }
        for (const char* name : {"ZARNIX.DAT", "ZARNIX.CSV", "TEMP.PCX"}) {
            const std::string path = shared + "/" + name;
            // The capture, the one name with a T, is saved by replace, while the two records are
            // appended to; both ways of making a file must choose the same mode.
            ASSERT_TRUE(name[0] == 'T' ? kit.replaceFile(path, bytesOf("picture"))
                                       : kit.appendFile(path, bytesOf("row\r\n")));
            struct stat info {};
            ASSERT_EQ(::stat((shared + "/" + name).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, c.made) << std::oct << c.folderMode << " " << name;
        }
    }
    ::umask(oldMask);
}

// The folder of the desktop mode, from XDG_DATA_HOME or else HOME.
class DesktopFolder : public KitFiles {
  protected:
    // A destructor runs even when an ASSERT ends the test early, so the environment is given back
    // for the tests that follow in the same process.
    ~DesktopFolder() override {
        setOrClear("XDG_DATA_HOME", savedDataHome_ ? savedDataHome_->c_str() : nullptr);
        setOrClear("HOME", savedHome_ ? savedHome_->c_str() : nullptr);
    }
    // A null pointer unsets the variable, which differs from setting it to an empty string.
    void use(const char* dataHome, const char* home) {
        setOrClear("XDG_DATA_HOME", dataHome);
        setOrClear("HOME", home);
    }
    static void setOrClear(const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // getenv points into the environment, which later setenv calls may change, so the value is
    // copied. nullopt keeps an unset variable apart from an empty one.
    static std::optional<std::string> saved(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

  private:
    // These are filled while the fixture is being built, before a test can call use, so they hold
    // the values from outside.
    std::optional<std::string> savedDataHome_ = saved("XDG_DATA_HOME");
    std::optional<std::string> savedHome_ = saved("HOME");
};

TEST_F(DesktopFolder, IsMadePrivateUnderXdgDataHome) {
    const std::string home = folder.file("data");
    // HOME points nowhere useful, so the expected path can come from XDG_DATA_HOME alone.
    use(home.c_str(), "/nonexistent");
    EXPECT_EQ(kit.desktopDataFolder(), home + "/zarnix/");
    // Exactly read, write and search for the owner, and nothing for group or others.
    EXPECT_EQ(std::filesystem::status(home + "/zarnix").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(kit.desktopDataFolder(), home + "/zarnix/") << "an existing folder is used as is";
}

TEST_F(DesktopFolder, FallsBackToTheHomeFolderWhenXdgDataHomeIsUnsetOrRelative) {
    const std::string home = folder.file("home");
    // The null pointer needs the cast, since the list must be of one type. An empty or relative
    // value must be treated like an unset one.
    for (const char* dataHome : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        use(dataHome, home.c_str());
        EXPECT_EQ(kit.desktopDataFolder(), home + "/.local/share/zarnix/")
            << (dataHome != nullptr ? dataHome : "(unset)");
    }
}

TEST_F(DesktopFolder, IsEmptyWhenItCannotBeMade) {
    const std::string blocker = folder.file("a-file");
    writeWholeFile(blocker, "not a folder");
    // A regular file stands where a folder is needed in the path. No folder can be made below it,
    // not even by root, so the answer is an empty name.
    use((blocker + "/data").c_str(), "/nonexistent");
    EXPECT_EQ(kit.desktopDataFolder(), "");
    // With neither variable set there is no place to start from, and the answer is the same empty
    // name.
    use(nullptr, nullptr);
    EXPECT_EQ(kit.desktopDataFolder(), "");
}

} // namespace
} // namespace zarnix
