#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/Replay.hpp"

class Engine;
struct InputEvent;

// Writes down a level as it is played: the state it starts from (taken just before
// its scene is built), then each input in the frame it takes effect. Device events
// come from the input system as it applies them; moves made outside it (pause and
// resume, the application sent away and back) are noted before the step they precede.
class ReplayRecorder {
public:
    void Begin(Engine& engine, int building, std::string buildingName, uint64_t seed, std::string player);
    void Stop() { _replay.reset(); }
    bool recording() const { return _replay.has_value(); }

    void Device(Engine& engine, const InputEvent& e);
    // A move outside the input system, made before the engine's next step.
    void Move(Engine& engine, Replay::Input::Kind kind, bool on = false);
    // The recording of a level that finished in `endFrame`; recording stops.
    Replay Finish(int score, int stars, int64_t endFrame);

private:
    void NoteScreen(Engine& engine, int64_t frame);

    std::optional<Replay> _replay;
    int _width = 0;
    int _height = 0;
    bool _mouseHeld = false;
};
