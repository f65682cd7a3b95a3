#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/input/InputBackend.hpp"
#include "platform/input/InputEvent.hpp"
#include "platform/input/Keyboard.hpp"
#include "platform/input/Mouse.hpp"
#include "platform/input/Pen.hpp"
#include "platform/input/Touchscreen.hpp"

class InputActionMap;

// The engine's input: the devices and the enabled action maps. At Stage::Input
// of every frame it resets the touch deltas, polls its backend, runs the
// initial state checks of newly enabled maps, then applies the queued device
// events in queue order. Each control change calls back, at once and in map
// then action order, the enabled actions bound to it, so a callback sees the
// devices as they were at that event (a press callback reads the position the
// same event set). Events queued during a callback wait for the next frame.
// Screen positions are pixels with the origin at the bottom-left corner.
class InputSystem : public EngineService {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    const Touchscreen& touchscreen() const { return _touchscreen; }
    const Mouse& mouse() const { return _mouse; }
    const Pen& pen() const { return _pen; }
    const Keyboard& keyboard() const { return _keyboard; }
    const InputControl& control(ControlId id) const { return *_controls[static_cast<size_t>(id)]; }

    // Seconds on the engine's unscaled clock: the clock of event times.
    double now() const { return _engine.time().unscaledTime; }

    // Adds a device event, applied at the next input stage.
    void Queue(const InputEvent& e) { _queue.push_back(e); }
    // Told of every event as it is applied, in the frame it takes effect (a replay recorder).
    std::function<void(const InputEvent&)> onApply;

    // Replaces the backend; returns it so the caller can keep feeding it.
    template <class B, class... Args>
    B& UseBackend(Args&&... args) {
        auto owned = std::make_unique<B>(std::forward<Args>(args)...);
        B& ref = *owned;
        _backend = std::move(owned);
        return ref;
    }
    InputBackend* backend() const { return _backend.get(); }

private:
    friend class InputActionMap;
    struct Registration {
        InputActionMap* map;
        uint64_t serial;
    };

    void Register(InputActionMap& map);
    void Unregister(InputActionMap& map);
    bool IsRegistered(const Registration& r) const;

    void Update();
    void Apply(const InputEvent& e);
    ControlWriter WriterAt(double time);
    void Write(InputControl& control, InputValue value, double time);

    Engine& _engine;
    Touchscreen _touchscreen;
    Mouse _mouse;
    Pen _pen;
    Keyboard _keyboard;
    std::array<const InputControl*, InputControlPath::kControlCount> _controls{};
    std::vector<InputEvent> _queue;
    std::unique_ptr<InputBackend> _backend;
    std::vector<Registration> _maps;  // enable order
    uint64_t _nextSerial = 0;
};
