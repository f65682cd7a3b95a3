/*
 * Runs a SaveStore against a real temporary folder and checks what survives on disk, mostly
 * through a second store opened on the same folder. A change goes to the main file at once, the
 * earlier content becomes the backup, and a batch holds the write back until its outermost scope
 * ends. The damage tests write broken bytes behind the store's back and expect the backup, or
 * defaults when both copies are bad. Messages go to stderr, so tests capture it around the calls
 * that may complain; each CaptureStderr needs its GetCapturedStderr before the next capture
 * starts.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/save/AtomicFile.hpp"
#include "platform/save/SaveStore.hpp"
#include "support/TempFolder.hpp"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The fallback text lets a comparison fail with a readable message when the file is missing,
// instead of throwing on the empty optional.
std::string ReadAll(const std::filesystem::path& p) { return AtomicFile::Read(p).value_or("<missing>"); }

// Writes past the store, straight over the old content. Binary mode and the string's own length
// keep zero bytes and line ends intact.
void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

class SaveStoreTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Built from temp, so it must stay declared after it. The folder itself is left for the store
    // to create.
    std::filesystem::path folder = temp.path() / "data";

    // Two generations on disk: the main file holds HighestLevel 2, the backup 1.
    void WriteTwoGenerations() {
        SaveStore store(folder);
        store.SetInt("HighestLevel", 1);
        // Set between the two levels so that both generations hold it; the damage tests read it
        // from the backup.
        store.SetBool("TutorialPlayed", true);
        store.SetInt("HighestLevel", 2);
    }
};

TEST_F(SaveStoreTest, FreshFolderReadsDefaultsSilentlyAndWritesNothing) {
    CaptureStderr();
    SaveStore store(folder);
    EXPECT_EQ(store.GetInt("HighestLevel"), 0);
    EXPECT_EQ(store.GetInt("ActiveScene", 1), 1);
    EXPECT_EQ(store.GetLong("lastOpenedTicks", 42), 42);
    EXPECT_FALSE(store.GetBool("TutorialPlayed"));
    EXPECT_FALSE(store.HasKey("lastOpenedTicks"));
    // With nothing changed, Save succeeds without creating even the folder.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(SaveStoreTest, EverySetIsOnDiskAtOnceWithItsTypeAndExactValue) {
    {
        SaveStore store(folder);
        store.SetInt("Highscore10", std::numeric_limits<std::int32_t>::min());
        store.SetInt("Stars3", std::numeric_limits<std::int32_t>::max());
        store.SetLong("lastOpenedTicks", std::numeric_limits<std::int64_t>::max());
        store.SetBool("MuteSFX", true);
        store.SetBool("MuteMusic", false);
        store.SetInt("key with spaces  and ünïcode", 7);
        // No Save() and no destructor flush needed: a crash here loses nothing.
        SaveStore sameDisk(folder);
        EXPECT_EQ(sameDisk.GetInt("Stars3"), std::numeric_limits<std::int32_t>::max());
    }
    SaveStore store(folder);
    EXPECT_EQ(store.GetInt("Highscore10"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("Stars3"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetLong("lastOpenedTicks"), std::numeric_limits<std::int64_t>::max());
    EXPECT_TRUE(store.GetBool("MuteSFX"));
    EXPECT_TRUE(store.HasKey("MuteMusic"));
    // The default is the opposite of the stored value, so false can only have come from the file.
    EXPECT_FALSE(store.GetBool("MuteMusic", true));
    EXPECT_EQ(store.GetInt("key with spaces  and ünïcode"), 7);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(store.FilePath()).concat(".tmp")));
}

TEST_F(SaveStoreTest, AValueReadAsAnotherTypeGivesTheDefaultAndASetReplacesTheType) {
    SaveStore store(folder);
    store.SetInt("Theme", 3);
    // Types must match exactly: not even an int is widened to a long.
    EXPECT_EQ(store.GetLong("Theme", -5), -5);
    EXPECT_TRUE(store.GetBool("Theme", true));
    EXPECT_TRUE(store.HasKey("Theme"));
    store.SetBool("Theme", false);
    EXPECT_EQ(store.GetInt("Theme", -1), -1);
    EXPECT_FALSE(SaveStore(folder).GetBool("Theme", true));
}

TEST_F(SaveStoreTest, RejectsKeysThatCannotBeStoredOnOneLine) {
    SaveStore store(folder);
    // A record is one line with the key at its end, so spaces in a key do no harm but a line break
    // would split the record.
    for (const char* bad : {"", "two\nlines", "cr\r"}) EXPECT_THROW(store.SetInt(bad, 1), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));
}

// Each kind of damage to the main file: the store must come up with the last
// good values (the backup) and name the file and the problem on stderr.
struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> apply;
    const char* problem;
};
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in.
class SaveStoreDamage : public SaveStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SaveStoreDamage, FallsBackToTheLastGoodCopyAndSaysWhy) {
    WriteTwoGenerations();
    const auto mainPath = SaveStore(folder).FilePath();
    const std::string damaged = GetParam().apply(ReadAll(mainPath));
    WriteAll(mainPath, damaged);

    CaptureStderr();
    SaveStore store(folder);
    const std::string err = GetCapturedStderr();
    EXPECT_EQ(store.GetInt("HighestLevel"), 1);
    EXPECT_TRUE(store.GetBool("TutorialPlayed"));
    EXPECT_NE(err.find(mainPath.string()), std::string::npos) << err;
    EXPECT_NE(err.find(GetParam().problem), std::string::npos) << err;
    EXPECT_NE(err.find("restored the previous copy"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;

    // The next save keeps the damaged file aside and heals the main file.
    store.SetInt("Stars1", 3);
    EXPECT_EQ(ReadAll(store.DamagedPath()), damaged);
    CaptureStderr();
    SaveStore healed(folder);
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(healed.GetInt("HighestLevel"), 1);
    EXPECT_EQ(healed.GetInt("Stars1"), 3);
}

// ValueEdited turns the record "i 2 HighestLevel" into one starting with l, which leaves the
// length unchanged, so the checksum has to catch it. Garbage passes its length of 10 because the
// bytes end in zeros that would cut a C string short. NewerVersion overwrites the 14 characters of
// "torvane-save 1".
INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveStoreDamage,
    ::testing::Values(Damage{"CutInHalf", [](const std::string& s) { return s.substr(0, s.size() / 2); }, "truncated"},
                      Damage{"LastByteLost", [](const std::string& s) { return s.substr(0, s.size() - 1); },
                             "truncated"},
                      Damage{"Empty", [](const std::string&) { return std::string(); }, "empty file"},
                      Damage{"ValueEdited",
                             [](std::string s) {
                                 s[s.find("i 2 ")] = 'l';
                                 return s;
                             },
                             "checksum mismatch"},
                      Damage{"Garbage", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0", 10); },
                             "not a save file"},
                      Damage{"NewerVersion", [](std::string s) { return s.replace(0, 14, "torvane-save 2"); },
                             "version 2 (this game reads version 1)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, MissingMainFileFallsBackToTheBackup) {
    WriteTwoGenerations();
    std::filesystem::remove(SaveStore(folder).FilePath());
    CaptureStderr();
    SaveStore store(folder);
    const std::string err = GetCapturedStderr();
    EXPECT_EQ(store.GetInt("HighestLevel"), 1);
    EXPECT_NE(err.find("missing; restored the previous copy"), std::string::npos) << err;
}

TEST_F(SaveStoreTest, BothCopiesDamagedStartsEmptyButKeepsTheDamagedFile) {
    WriteTwoGenerations();
    const SaveStore probe(folder);
    // The header and the record look right but the file stops there, so the 9 must not be
    // believed.
    WriteAll(probe.FilePath(), "torvane-save 1\ni 9 HighestLevel\n");
    WriteAll(probe.BackupPath(), "garbage");
    CaptureStderr();
    SaveStore store(folder);
    const std::string err = GetCapturedStderr();
    EXPECT_EQ(store.GetInt("HighestLevel"), 0);
    EXPECT_NE(err.find("starting with no saved values"), std::string::npos) << err;
    EXPECT_NE(err.find("progress.dat.bak: not a save file"), std::string::npos) << err;
    store.SetBool("MuteMusic", true);
    // The main file's bytes are kept, not those of the backup.
    EXPECT_EQ(ReadAll(store.DamagedPath()), "torvane-save 1\ni 9 HighestLevel\n");
}

TEST_F(SaveStoreTest, EveryTruncationAndRandomCorruptionReadsTheBackupOrDefaultsNeverCrashes) {
    WriteTwoGenerations();
    const SaveStore probe(folder);
    const std::string good = ReadAll(probe.FilePath());
    const std::string backup = ReadAll(probe.BackupPath());
    // Stops one short of the full length, since the whole file is good and would read 2 instead of
    // 1.
    for (std::size_t len = 0; len < good.size(); ++len) {
        WriteAll(probe.FilePath(), good.substr(0, len));
        CaptureStderr();
        EXPECT_EQ(SaveStore(folder).GetInt("HighestLevel"), 1) << "cut at " << len;
        GetCapturedStderr();
    }
    // A fixed seed makes a failing round repeatable.
    std::mt19937 rng(1234);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < flips; ++i) bytes[rng() % bytes.size()] = static_cast<char>(rng());
        // A random byte can equal the one it replaces; an unchanged file would rightly read 2.
        if (bytes == good) continue;
        WriteAll(probe.FilePath(), bytes);
        WriteAll(probe.BackupPath(), backup);
        CaptureStderr();
        EXPECT_EQ(SaveStore(folder).GetInt("HighestLevel"), 1) << "round " << round;
        GetCapturedStderr();
    }
    for (int round = 0; round < 200; ++round) {
        std::string noise(rng() % 200, '\0');
        for (char& c : noise) c = static_cast<char>(rng());
        if (round % 2) noise = "torvane-save 1\n" + noise;  // past the header, into the body
        WriteAll(probe.FilePath(), noise);
        // Both copies are noise, so there is nothing to restore and the default of -1 must come
        // back.
        WriteAll(probe.BackupPath(), noise);
        CaptureStderr();
        SaveStore store(folder);
        GetCapturedStderr();
        EXPECT_EQ(store.GetInt("HighestLevel", -1), -1) << "round " << round;
    }
}

TEST_F(SaveStoreTest, FailedWriteKeepsValuesInMemoryAndTheNextSaveRetries) {
    std::filesystem::create_directories(temp.path());
    WriteAll(temp.path() / "blocker", "a file where the folder should be");
    // The path leads through a regular file, so the folder cannot be created. Unlike a permission
    // bit, this also stops a test run by root.
    const auto blocked = temp.path() / "blocker" / "data";
    SaveStore store(blocked);
    CaptureStderr();
    store.SetInt("HighestLevel", 4);
    const std::string err = GetCapturedStderr();
    EXPECT_NE(err.find("kept in memory"), std::string::npos) << err;
    EXPECT_EQ(store.GetInt("HighestLevel"), 4);
    EXPECT_TRUE(store.HasUnsavedChanges());
    // The same failure again is not said again.
    CaptureStderr();
    store.SetInt("Stars1", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(GetCapturedStderr(), "");

    std::filesystem::remove(temp.path() / "blocker");
    // One retry writes both values, the one from the failed first set and the later one, and
    // creates the folder that was blocked.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(SaveStore(blocked).GetInt("HighestLevel"), 4);
    EXPECT_EQ(SaveStore(blocked).GetInt("Stars1"), 2);
}

TEST_F(SaveStoreTest, TellsAfterEachChangeOnDiskAndNotForFailuresOrNoChange) {
    // Both stores add to this one counter; the callback runs once for each change that reached the
    // disk.
    int written = 0;
    std::filesystem::create_directories(temp.path());
    WriteAll(temp.path() / "blocker", "a file where the folder should be");
    SaveStore blocked(temp.path() / "blocker" / "data", [&] { ++written; });
    CaptureStderr();
    blocked.SetInt("HighestLevel", 4);
    GetCapturedStderr();
    EXPECT_EQ(written, 0) << "a failed write changed nothing to copy";

    SaveStore store(folder, [&] { ++written; });
    store.SetInt("HighestLevel", 1);
    store.SetInt("HighestLevel", 1);
    EXPECT_EQ(written, 1) << "setting the same value writes nothing";
    store.SetBool("TutorialPlayed", true);
    EXPECT_EQ(written, 2);
    {
        // The write, and with it the callback, comes when this object leaves its scope.
        SaveStore::Batch result(store);
        store.SetInt("HighestLevel", 2);
        store.SetInt("Stars2", 3);
        EXPECT_EQ(written, 2) << "nothing is told before the batch is on disk";
    }
    EXPECT_EQ(written, 3) << "a batch is one change";
    store.DeleteAll();
    EXPECT_EQ(written, 4) << "emptying the folder is a change too";
}

TEST_F(SaveStoreTest, AFailedReplaceSaysTheRealReason) {
    SaveStore store(folder);
    // A directory that is not empty stands where the main file belongs, so putting the finished
    // temporary file in its place fails. It is made after the store has opened, so loading does
    // not meet it.
    std::filesystem::create_directories(folder / "progress.dat" / "in-the-way");
    CaptureStderr();
    store.SetInt("HighestLevel", 1);
    const std::string err = GetCapturedStderr();
    EXPECT_NE(err.find("cannot replace " + store.FilePath().string() + ": "), std::string::npos) << err;
    // This is the text for error number 0 on Linux; seeing it would mean that errno was lost
    // before the message was built.
    EXPECT_EQ(err.find("Success"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPath(store.FilePath())));
}

TEST_F(SaveStoreTest, ABatchIsOneReplacementOfTheFile) {
    SaveStore store(folder);
    store.SetInt("HighestLevel", 1);
    store.SetInt("Highscore1", 10);
    const std::string before = ReadAll(store.FilePath());
    {
        SaveStore::Batch result(store);
        store.SetInt("HighestLevel", 2);
        store.SetInt("Highscore2", 33);
        {
            // Ending an inner batch writes nothing; the file is replaced when the outer one ends.
            SaveStore::Batch nested(store);
            store.SetInt("Stars2", 2);
        }
        store.SetInt("ActiveScene", 2);
        // A crash now finds the whole previous result.
        EXPECT_EQ(ReadAll(store.FilePath()), before);
        // Reads see the pending values at once, although the file is still the old one.
        EXPECT_EQ(store.GetInt("Stars2"), 2);
    }
    SaveStore reloaded(folder);
    EXPECT_EQ(reloaded.GetInt("HighestLevel"), 2);
    EXPECT_EQ(reloaded.GetInt("Highscore2"), 33);
    EXPECT_EQ(reloaded.GetInt("Stars2"), 2);
    EXPECT_EQ(reloaded.GetInt("ActiveScene"), 2);
    // One generation: the backup is the state before the batch, not a half of it.
    EXPECT_EQ(ReadAll(store.BackupPath()), before);
}

TEST_F(SaveStoreTest, AResetInABatchReplacesTheFileBeforeRemovingTheOldCopies) {
    SaveStore store(folder);
    store.SetBool("MuteMusic", true);
    store.SetInt("Stars1", 3);
    store.SetInt("Stars1", 2);  // a backup exists too
    WriteAll(folder / "stray.txt", "x");
    std::filesystem::create_directories(folder / "nested");
    const std::string before = ReadAll(store.FilePath());
    {
        SaveStore::Batch reset(store);
        // Inside a batch the deletion is held back too. The two sets that follow become the whole
        // content of the new file, and the old copies go once it is in place.
        store.DeleteAll();
        store.SetBool("MuteMusic", true);
        store.SetBool("MuteSFX", false);
        EXPECT_EQ(ReadAll(store.FilePath()), before);  // nothing lost until the new file is whole
        EXPECT_TRUE(std::filesystem::exists(folder / "stray.txt"));
    }
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    // progress.dat.bak is absent from the list: the reset removed it, so Stars1 cannot come back
    // from an old copy.
    EXPECT_EQ(left, (std::vector<std::string>{"nested", "progress.dat", "stray.txt"}))
        << "only the game's own files go";
    SaveStore reloaded(folder);
    EXPECT_TRUE(reloaded.GetBool("MuteMusic"));
    // MuteSFX was stored as false, which is also what a missing key reads, so HasKey is needed to
    // prove it was saved.
    EXPECT_TRUE(reloaded.HasKey("MuteSFX"));
    EXPECT_FALSE(reloaded.HasKey("Stars1"));
}

TEST_F(SaveStoreTest, FoldersAreCreatedPrivateFilesAreThePlayersAndStaleTempsGo) {
    const auto deep = temp.path() / "xdg" / "torvane";
    ::umask(022);
    {
        SaveStore store(deep);
        store.SetInt("HighestLevel", 1);
        // The second set creates the backup whose permissions are checked below.
        store.SetInt("HighestLevel", 2);
    }
    // A umask of 022 would leave 755 for a plain new folder and 644 for a plain new file, so 700
    // and 600 have to be asked for by the store.
    for (const auto& f : {deep.parent_path(), deep})
        EXPECT_EQ(std::filesystem::status(f).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all)
            << f;
    for (const auto& f : {deep / "progress.dat", deep / "progress.dat.bak"})
        EXPECT_EQ(std::filesystem::status(f).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << f;

    // Leftovers of a write that was cut off. They are not loaded: the level stays 2, not 9, and
    // opening the store clears them away.
    WriteAll(deep / "progress.dat.tmp", "torvane-save 1\ni 9 Half");
    WriteAll(deep / "progress.dat.bak.tmp", "");
    EXPECT_EQ(SaveStore(deep).GetInt("HighestLevel"), 2);
    EXPECT_FALSE(std::filesystem::exists(deep / "progress.dat.tmp"));
    EXPECT_FALSE(std::filesystem::exists(deep / "progress.dat.bak.tmp"));
}

TEST_F(SaveStoreTest, ResetDeletesOnlyTheStoresOwnFilesAndKeptMuteSwitchesStartANewFile) {
    SaveStore store(folder);
    store.SetBool("MuteMusic", true);
    store.SetBool("MuteSFX", false);
    store.SetBool("TutorialPlayed", true);
    store.SetInt("Stars1", 3);
    store.SetInt("Stars1", 2);  // a backup exists too
    ASSERT_TRUE(std::filesystem::exists(store.BackupPath()));
    // Planted by hand, so that the reset has all three of its files to remove.
    WriteAll(store.DamagedPath(), "old damage");
    std::filesystem::create_directories(folder / "nested");
    WriteAll(folder / "nested" / "x.bin", "x");
    WriteAll(folder / "notes.txt", "the player's own");

    // Read before DeleteAll, which wipes the values in memory as well.
    const bool music = store.GetBool("MuteMusic");
    const bool sfx = store.GetBool("MuteSFX");
    // Outside a batch this takes effect at once and leaves no main file; the next set starts a new
    // one.
    store.DeleteAll();
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));
    EXPECT_FALSE(std::filesystem::exists(store.BackupPath()));
    EXPECT_FALSE(std::filesystem::exists(store.DamagedPath()));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt")) << "only the game's own files go";
    EXPECT_TRUE(std::filesystem::exists(folder / "nested" / "x.bin"));
    EXPECT_FALSE(store.HasKey("TutorialPlayed"));
    store.SetBool("MuteMusic", music);
    store.SetBool("MuteSFX", sfx);

    SaveStore reloaded(folder);
    EXPECT_TRUE(reloaded.GetBool("MuteMusic"));
    EXPECT_TRUE(reloaded.HasKey("MuteSFX"));
    EXPECT_FALSE(reloaded.GetBool("TutorialPlayed"));
    EXPECT_EQ(reloaded.GetInt("Stars1"), 0);
}

}  // namespace
