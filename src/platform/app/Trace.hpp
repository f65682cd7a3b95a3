#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.hpp"

// What happened in a run, one record per notable moment (a car sent, a
// passenger delivered, points), for the headless runner, tests and tools.
// Costs nothing when nobody listens.
class Trace : public EngineService {
public:
    using Record = nlohmann::ordered_json;
    using Sink = std::function<void(const Record&)>;

    explicit Trace(Engine& engine) : _engine(engine) {}

    void SetSink(Sink sink) { _sink = std::move(sink); }

    // Adds t (seconds of scaled time), frame and event in front of the fields.
    static void Emit(const char* event, const Record& fields = Record::object());
    static bool Listening();

private:
    Engine& _engine;
    Sink _sink;
};
