#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <optional>
#include <vector>

#include "bot/BotView.hpp"
#include "platform/core/Random.hpp"

// A player that only taps landing doors, as a person would: it looks at the
// building, decides after a human reaction time and taps at a human rate.
// It never touches the game's state; the runner turns its taps into touches.
// In the tutorial it does what the statement on screen asks.
class BotPlayer {
public:
    enum class Skill { Casual, Expert };
    struct Tap {
        int shaft = 0;
        int floor = 0;
    };

    BotPlayer(Skill skill, uint64_t seed);

    // Called every frame with what the player sees; returns a tap when the
    // player's finger comes down this frame.
    std::optional<Tap> Observe(const BotView& view);

    Skill skill() const { return _skill; }

private:
    struct Candidate {
        Tap tap;
        float urgency = 0;
    };
    std::optional<Candidate> Best(const BotView& view);
    std::optional<Candidate> ForShaft(const BotView& view, int shaftIndex);
    double ReactionDelay();

    Skill _skill;
    RandomSource _random;
    double _reaction;      // mean seconds from seeing to tapping
    double _minInterval;   // fastest rate of taps
    double _settle;        // how long an open car is given for boarding
    double _lastTapAt = -1e9;
    std::optional<Tap> _planned;
    double _plannedAt = 0;
    bool Futile(int shaft, int floor, double now) const;
    float VipUrgency(const BotView::Door& d) const;
    // How long an open car is held for the people at its door to step in.
    double BoardingPatience(const BotView::Door& d) const;
    static constexpr float ExpertVipHold = 9.0f;  // seconds an expert lets a VIP wait
    // The tutorial's statements that ask something other than play: tap any lift door,
    // and watch a hurried passenger run out of patience.
    static constexpr int TapAnyDoorStatement = 0;
    static constexpr int WatchStatement = 4;

    // Per shaft: when the car was first seen open (< 0 when not open) and how many rode then.
    std::vector<double> _openSince;
    std::vector<int> _ridersAtOpening;
    // A stop where the people waiting did not get in: they want another shaft.
    std::map<std::pair<int, int>, double> _futileUntil;
};
