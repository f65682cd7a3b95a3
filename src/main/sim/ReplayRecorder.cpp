/*
 * Builds up a Replay in memory while a level is played. Begin captures the starting state, Device
 * and Move append inputs stamped with a frame, and Finish hands the result over. The optional
 * _replay doubles as the recording flag, so both do nothing when it is empty.
 */
#include "main/sim/ReplayRecorder.hpp"

#include "app/ProgressStore.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputEvent.hpp"
#include "platform/render/RenderWorld.hpp"

void ReplayRecorder::Begin(Engine& engine, int building, std::string buildingName, uint64_t seed, std::string player) {
    Engine& e = engine;
    Replay r;
    r.version = e.version;
    r.building = building;
    r.buildingName = std::move(buildingName);
    r.seed = seed;
    r.player = std::move(player);
    r.start = e.time();
    r.random = e.random().state();
    r.nextId = e.nextInstanceId();
    if (const SaveStore* store = e.Service<ProgressStore>().store()) r.records = store->values();
    const RenderWorld& world = e.Service<RenderWorld>();
    r.screenWidth = _width = world.screenWidth();
    r.screenHeight = _height = world.screenHeight();
    _mouseHeld = false;
    _replay = std::move(r);
}

// Device calls this just before adding its event, so a new screen size stands ahead of the first
// event recorded at that size.
void ReplayRecorder::NoteScreen(Engine& engine, int64_t frame) {
    const RenderWorld& world = engine.Service<RenderWorld>();
    if (world.screenWidth() == _width && world.screenHeight() == _height) return;
    _width = world.screenWidth();
    _height = world.screenHeight();
    Replay::Input in;
    in.frame = frame;
    in.kind = Replay::Input::Kind::Screen;
    in.width = _width;
    in.height = _height;
    _replay->inputs.push_back(in);
}

void ReplayRecorder::Device(Engine& engine, const InputEvent& e) {
    if (!_replay) return;
    using K = InputEvent::Kind;
    // A mouse hovering with no button held moves nothing in a level; a held one drags.
    if (e.kind == K::MouseDown) _mouseHeld = true;
    if (e.kind == K::MouseMove && !_mouseHeld) return;
    if (e.kind == K::MouseUp) _mouseHeld = false;
    // Beyond the limit inputs are dropped, but _mouseHeld has already been updated.
    if (_replay->inputs.size() >= Replay::MostInputs) return;
    const int64_t frame = engine.time().frameCount;
    NoteScreen(engine, frame);
    Replay::Input in;
    in.frame = frame;
    in.event = e;
    _replay->inputs.push_back(in);
}

void ReplayRecorder::Move(Engine& engine, Replay::Input::Kind kind, bool on) {
    if (!_replay || _replay->inputs.size() >= Replay::MostInputs) return;
    Replay::Input in;
    // The move belongs to the step about to run: made at frame count 41, it is stamped 42.
    in.frame = engine.time().frameCount + 1;
    in.kind = kind;
    in.on = on;
    _replay->inputs.push_back(in);
}

// Call only while recording() is true, as _replay is dereferenced unchecked.
Replay ReplayRecorder::Finish(int score, int stars, int64_t endFrame) {
    Replay r = std::move(*_replay);
    // A moved-from optional still holds a value, so without the reset recording() would stay true.
    _replay.reset();
    r.score = score;
    r.stars = stars;
    r.endFrame = endFrame;
    return r;
}
