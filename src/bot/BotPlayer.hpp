#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bot/BotView.hpp"
#include "platform/core/Random.hpp"

// A player that only taps landing doors, as a person would: it looks at the
// building, decides after a human reaction time and taps at a human rate.
// It never touches the game's state; the runner turns its taps into touches.
// In the tutorial it does what the statement on screen asks.
//
// The expert is the best player we can write: it sees every shaft at once, reads
// where people want to go and plays the VIP for time. The casual player is a
// person new to the game; its habits (docs/balance.md gives the figures) are
// those of a first few games: slow to react, looking at one shaft at a time,
// losing sight of people it has seen, taps that sometimes land beside the door,
// and no reading of who wants which shaft.
class BotPlayer {
public:
    enum class Skill { Casual, Expert };
    struct Tap {
        int shaft = 0;
        int floor = 0;
        // Where the finger lands, in screen pixels from the door's centre.
        float dx = 0, dy = 0;
    };

    // How a player plays; one set per skill.
    struct Habits {
        double reaction;      // mean seconds from seeing to tapping (varies by a third either way)
        double minInterval;   // fastest rate of taps
        double settle;        // how long an open car is given for boarding
        double glance[2];     // seconds the eyes rest on one shaft; {0, 0}: sees all shafts at once
        double forgetChance;  // chance that a call the player means to answer slips its mind
        double forgetFor[2];  // how long it stays forgotten, unless someone there turns impatient
        float scatter;        // spread of the finger's landing point, pixels (one standard deviation)
        bool readsRoutes;     // counts people who stand elsewhere but need this shaft
    };
    static const Habits& HabitsOf(Skill skill);

    BotPlayer(Skill skill, uint64_t seed);

    // Called every frame with what the player sees; returns a tap when the
    // player's finger comes down this frame.
    std::optional<Tap> Observe(const BotView& view);

    Skill skill() const { return _skill; }
    // The shaft the player is looking at; -1 when it sees them all.
    int focus() const { return _habits.glance[1] > 0 ? _focus : -1; }

private:
    struct Candidate {
        Tap tap;
        float urgency = 0;
        bool answersCall = false;  // fetches waiting people (rather than taking riders on)
    };
    std::optional<Candidate> Best(const BotView& view);
    std::optional<Candidate> ForShaft(const BotView& view, int shaftIndex);
    double ReactionDelay();
    void LookAround(const BotView& view);
    float Gaussian();
    bool Futile(int shaft, int floor, double now) const;
    bool Forgotten(int shaft, const BotView::Door& d, double now) const;
    int Waiting(const BotView::Door& d) const { return _habits.readsRoutes ? d.waiting : d.standing; }
    float VipUrgency(const BotView::Door& d) const;
    // How long an open car is held for the people at its door to step in.
    double BoardingPatience(const BotView::Door& d) const;
    static constexpr float ExpertVipHold = 9.0f;  // seconds an expert lets a VIP wait
    // Someone whose body has begun to colour catches any player's eye.
    static constexpr float ImpatientShows = 10.0f;
    // The tutorial's statements that ask something other than play: tap any lift door,
    // and watch a hurried passenger run out of patience.
    static constexpr int TapAnyDoorStatement = 0;
    static constexpr int WatchStatement = 4;

    Skill _skill;
    const Habits& _habits;
    RandomSource _random;
    double _lastTapAt = -1e9;
    std::optional<Tap> _planned;
    double _plannedAt = 0;
    int _focus = 0;
    double _focusUntil = -1;

    // Per shaft: when the car was first seen open (< 0 when not open) and how many rode then.
    std::vector<double> _openSince;
    std::vector<int> _ridersAtOpening;
    // A stop where the people waiting did not get in: they want another shaft.
    std::map<std::pair<int, int>, double> _futileUntil;
    // Calls the player has lost sight of, by shaft and floor, until when.
    std::map<std::pair<int, int>, double> _forgottenUntil;
};
