#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameServiceClient.hpp"
#include "app/ProgressStore.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/save/SaveStore.hpp"
#include "platform/service/GameService.hpp"
#include "support/TempFolder.hpp"

// A game service that only remembers what it was asked, in order.
class RecordingGameService : public GameService {
public:
    struct Calls {
        int signIns = 0;
        std::vector<std::string> progress;  // achievement ids, in report order
        std::vector<double> percents;
    };
    explicit RecordingGameService(std::shared_ptr<Calls> calls) : _calls(std::move(calls)) {}

    void Authenticate(SignInCallback callback) override {
        ++_calls->signIns;
        if (callback) callback(SignInStatus::Success);
    }
    bool IsSignedIn() const override { return _calls->signIns > 0; }
    void ReportProgress(std::string_view id, double percent, ResultCallback callback) override {
        _calls->progress.emplace_back(id);
        _calls->percents.push_back(percent);
        if (callback) callback(true);
    }
    void ReportScore(std::int64_t, std::string_view, ResultCallback callback) override {
        if (callback) callback(true);
    }
    void ShowLeaderboardUI(std::string_view) override {}
    void ShowAllLeaderboardsUI() override {}
    void ShowAchievementsUI() override {}

private:
    std::shared_ptr<Calls> _calls;
};

// A fresh engine whose save store lives in a temp folder and whose game
// service records its calls. Sounds play on the null backend.
class AppTest : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    TempFolder folder;
    Engine engine;
    std::shared_ptr<RecordingGameService::Calls> service = std::make_shared<RecordingGameService::Calls>();

    AppTest() {
        engine.Service<ProgressStore>().UseFolder(folder.path() / "save");
        engine.Service<GameServiceClient>().Use(std::make_unique<RecordingGameService>(service));
    }

    SaveStore& store() { return *engine.Service<ProgressStore>().store(); }
    // The same folder as the next run would read it.
    SaveStore Reloaded() const { return SaveStore(folder.path() / "save"); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(Frame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / Frame + 0.5)); }
};
