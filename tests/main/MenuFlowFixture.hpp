#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main/sim/LevelRun.hpp"
#include "menu/Main_Scene_Manager.hpp"
#include "menu/MenuLookup.hpp"
#include "platform/save/SaveStore.hpp"
#include "support/TempFolder.hpp"

// The whole game headless from the menu, with a save folder prepared with some
// progress, driven through the real input path (UI taps, swipes, keys).
class MenuFlow : public ::testing::Test {
protected:
    using Lines = std::vector<Trace::Record>;

    // Progress to start from, as (key, value) ints and bools.
    void Saved(std::initializer_list<std::pair<const char*, int>> ints,
               std::initializer_list<std::pair<const char*, bool>> bools = {}) {
        SaveStore store(dataDir());
        for (auto [k, v] : ints) store.SetInt(k, v);
        for (auto [k, v] : bools) store.SetBool(k, v);
    }

    // Starts the run; actions then come from Do().
    void Start(const std::string& scene = "Main_Menu") {
        LevelRun::Options o;
        o.scene = scene;
        o.assets = TORVANE_ASSETS_DIR;
        o.dataDir = dataDir();
        o.seconds = 1e6;
        run = std::make_unique<LevelRun>(o, [this](const Trace::Record& r) { lines.push_back(r); });
        Seconds(0.1);
    }

    void Seconds(double s) {
        const double until = run->engine().time().unscaledTime + s;
        while (run->engine().time().unscaledTime < until - 1e-9) run->Advance();
    }
    // Presses a control and lets the press (and whatever it starts) play out.
    bool Press(const std::string& ui, double settle = 1.5) {
        const bool pressed = run->session().TapUI(ui);
        Seconds(settle);
        return pressed;
    }
    void Key(Key k, double settle = 1.5) {
        run->session().PressKey(k);
        Seconds(settle);
    }
    // A finger drag between normalised screen points.
    void Swipe(Vector2 from, Vector2 to, double seconds, double settle = 2) {
        run->session().Swipe({from.x * 540, from.y * 960}, {to.x * 540, to.y * 960}, seconds, 0);
        Seconds(seconds + settle);
    }

    Main_Scene_Manager* menu() const { return MenuLookup::Manager(); }
    SaveStore store() const { return SaveStore(dataDir()); }
    Lines Events(const std::string& event, const std::string& name = "") const {
        Lines out;
        for (const auto& l : lines)
            if (l["event"] == event && (name.empty() || l.value("name", "") == name)) out.push_back(l);
        return out;
    }
    std::filesystem::path dataDir() const { return folder.path() / "save"; }

    TempFolder folder;
    std::unique_ptr<LevelRun> run;
    Lines lines;
};
