/*
 * Checks that a level's records can rise but not fall, and that a store without a folder accepts
 * the same calls and keeps nothing. The first test writes through one ProgressStore and reads the
 * folder with a second, so the values compared come from disk and not from memory.
 */
#include <gtest/gtest.h>

#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "platform/core/Engine.hpp"
#include "support/TempFolder.hpp"

namespace {

TEST(ProgressStore, ALevelsRecordsOnlyEverRise) {
    TempFolder temp;
    Engine engine;
    ProgressStore& progress = engine.Service<ProgressStore>();
    progress.UseFolder(temp.path());
    {
        // The block ends the batch before the second store opens the folder.
        const ProgressStore::Batch result(progress);
        EXPECT_TRUE(progress.RaiseHighestLevel(3));
        EXPECT_FALSE(progress.RaiseHighestLevel(2)) << "a lower level keeps the highest";
        EXPECT_FALSE(progress.RaiseHighestLevel(3));
        progress.RaiseHighscore(3, 40);
        progress.RaiseHighscore(3, 25);
        progress.RaiseStars(3, 2);
        progress.RaiseStars(3, 1);
        progress.SetActiveScene(3);
    }
    // What a fresh start reads back from the folder.
    ProgressStore again(engine);
    again.UseFolder(temp.path());
    // store() is null without a folder, as the next test shows, so UseFolder has to come before
    // this dereference.
    const SaveStore& store = *again.store();
    EXPECT_EQ(Saved_Progress::Load(store, Saved_Progress::HighestLevel()), 3);
    EXPECT_EQ(Saved_Progress::Load(store, Saved_Progress::Highscore(3)), 40);
    EXPECT_EQ(Saved_Progress::Load(store, Saved_Progress::Stars(3)), 2);
    EXPECT_EQ(Saved_Progress::Load(store, Saved_Progress::ActiveScene()), 3);
}

TEST(ProgressStore, WithoutAFolderNothingIsKeptAndNothingFails) {
    Engine engine;
    ProgressStore& progress = engine.Service<ProgressStore>();
    const ProgressStore::Batch result(progress);
    // Even a first level is no new record here: false means that nothing was raised.
    EXPECT_FALSE(progress.RaiseHighestLevel(5));
    progress.RaiseHighscore(5, 10);
    progress.RaiseStars(5, 3);
    progress.SetActiveScene(5);
    EXPECT_EQ(progress.store(), nullptr);
}

}  // namespace
