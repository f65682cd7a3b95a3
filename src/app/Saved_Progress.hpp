#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

class SaveStore;

// Every key the game keeps between runs, with its type and the value a missing
// key reads as. Components load and save the keys they need themselves, at the
// moments they need them; this is only the one list of names and defaults.
class Saved_Progress {
public:
    template <class T>
    struct Key {
        std::string name;
        T fallback;
        // A stored value outside these (an edited save) reads as the fallback.
        T low = std::numeric_limits<T>::lowest();
        T high = std::numeric_limits<T>::max();
    };
    using IntKey = Key<std::int32_t>;
    using LongKey = Key<std::int64_t>;
    using BoolKey = Key<bool>;

    static BoolKey TutorialPlayed() { return {"TutorialPlayed", false}; }
    static IntKey HighestLevel() { return {"HighestLevel", 0}; }
    static IntKey ActiveScene() { return {"ActiveScene", 1}; }
    // -1 the default (each building its own palette), 0 to 10 the themes offered.
    static IntKey Theme() { return {"Theme", -1, -1, 10}; }
    // Per building, by build index 1..10: "Stars3", "Highscore10".
    static IntKey Stars(int building) { return {"Stars" + std::to_string(building), 0}; }
    static IntKey Highscore(int building) { return {"Highscore" + std::to_string(building), 0}; }
    static BoolKey MuteMusic() { return {"MuteMusic", false}; }
    static BoolKey MuteSFX() { return {"MuteSFX", false}; }
    // Tested for existence before it is read; the fallback is the caller's "now".
    static LongKey LastOpenedTicks(std::int64_t now) { return {"lastOpenedTicks", now}; }
    static IntKey RequestForReview() { return {"requestForReview", 0}; }

    static std::int32_t Load(const SaveStore& store, const IntKey& key);
    static std::int64_t Load(const SaveStore& store, const LongKey& key);
    static bool Load(const SaveStore& store, const BoolKey& key);
    static void Save(SaveStore& store, const IntKey& key, std::int32_t value);
    static void Save(SaveStore& store, const LongKey& key, std::int64_t value);
    static void Save(SaveStore& store, const BoolKey& key, bool value);
};
