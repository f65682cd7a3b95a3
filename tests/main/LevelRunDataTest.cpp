/*
 * Checks how a run is wired to its data folder: where the service records go, and which stores
 * exist with and without a folder. The runs last one second at most, since the checks look at what
 * has been set up and not at play.
 */
#include <gtest/gtest.h>

#include "app/App_Manager.hpp"
#include "app/GameServiceClient.hpp"
#include "app/ProgressStore.hpp"
#include "main/sim/LevelRun.hpp"
#include "platform/save/SaveStore.hpp"
#include "platform/service/GameService.hpp"
#include "support/TempFolder.hpp"

namespace {

LevelRun::Options Building1() {
    LevelRun::Options o;
    o.building = TORVANE_ASSETS_DIR "/buildings/01_the_bottoms.json";
    o.assets = TORVANE_ASSETS_DIR;
    o.seconds = 1;
    return o;
}

TEST(LevelRunData, TheServiceRecordsSitBesideTheSaveFolderNeverInIt) {
    // The path is normalised before the suffix is added. Appending to "saves/" as it stands would
    // give "saves/-service", a folder inside the saves.
    EXPECT_EQ(ServiceFolderFor("/tmp/x/saves"), "/tmp/x/saves-service");
    EXPECT_EQ(ServiceFolderFor("/tmp/x/saves/"), "/tmp/x/saves-service");
    EXPECT_EQ(ServiceFolderFor("saves/./"), "saves-service");
}

TEST(LevelRunData, ARunStartsInItsLevelWithTheApplicationManagerSignedInToItsDataDirsService) {
    TempFolder folder;
    LevelRun::Options o = Building1();
    o.dataDir = folder.path() / "save";
    LevelRun run(o);
    run.Advance();
    Engine& e = run.engine();
    ASSERT_NE(App_Manager::instance(), nullptr);
    ASSERT_NE(e.Service<ProgressStore>().store(), nullptr);
    EXPECT_EQ(e.Service<ProgressStore>().store()->folder(), o.dataDir);
    GameService* service = e.Service<GameServiceClient>().service();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->IsSignedIn());
}

TEST(LevelRunData, WithoutADataDirNothingIsSavedOrReported) {
    LevelRun run(Building1());
    run.RunToEnd();
    // An empty dataDir leaves both services registered but with null behind them, so callers have
    // to test the pointer.
    EXPECT_EQ(run.engine().Service<ProgressStore>().store(), nullptr);
    EXPECT_EQ(run.engine().Service<GameServiceClient>().service(), nullptr);
}

}  // namespace
