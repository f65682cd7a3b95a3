#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Replay.hpp"
#include "platform/core/Engine.hpp"

// The replays kept in the save folder's "replays" folder: every finished level
// writes one; the last 20 are kept, and the best of each building however old.
// Also the one place a race against a building's best is asked for (the menu's
// ghost control) and taken up (the level it loads).
class ReplayShelf : public EngineService {
public:
    static constexpr size_t KeptLatest = 20;
    static constexpr const char* FolderName = "replays";

    explicit ReplayShelf(Engine& engine) : _engine(engine) {}

    // Opens the replays of the save folder `saveFolder`; `onWritten` is told of each change
    // to it (the browser copies the folder on). Without a folder nothing is kept.
    void UseFolder(const std::filesystem::path& saveFolder, std::function<void()> onWritten = {});
    bool open() const { return !_folder.empty(); }
    const std::filesystem::path& folder() const { return _folder; }

    // Writes the replay and lets go of those no longer kept; false when it cannot be written (said on
    // stderr, once while the same failure repeats).
    bool Keep(const Replay& replay);
    // The file of the best replay of a building that this game can play.
    std::optional<std::filesystem::path> Best(int building) const;
    // The replays kept, oldest first.
    std::vector<std::filesystem::path> Files() const;
    // The game's reset: the replays go with the progress they were played for.
    void DeleteAll();

    // The next level load of `building` races its best replay.
    void RaceBest(int building) { _race = building; }
    // The replay file a level of `building` is to race, taken once; none when none was asked for.
    std::optional<std::filesystem::path> TakeRace(int building);

private:
    struct Entry {
        std::filesystem::path file;
        long long number = 0;   // the order written, from the name
        bool playable = false;  // this game version reads it
        int building = 0;
        int score = 0;
    };
    void Scan();
    void LetGo();

    Engine& _engine;
    std::filesystem::path _folder;
    std::function<void()> _onWritten;
    std::vector<Entry> _entries;  // by number
    std::optional<int> _race;
    std::string _lastError;  // the failure last said, so a repeat goes unsaid
};
