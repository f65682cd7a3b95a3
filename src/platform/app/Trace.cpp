/*
 * Stamps a record with time, frame and event name and passes it to the current engine's sink, or
 * drops it when there is none.
 */
#include "platform/app/Trace.hpp"

#include <cmath>

bool Trace::Listening() {
    if (!Engine::hasCurrent()) return false;
    Trace* t = Engine::current().FindService<Trace>();
    return t && t->_sink;
}

void Trace::Emit(const char* event, const Record& fields) {
    if (!Listening()) return;
    Trace& t = *Engine::current().FindService<Trace>();
    const TimeState& time = t._engine.time();
    Record r;
    r["t"] = std::round(time.time * 1000.0) / 1000.0;  // ms precision keeps traces readable and stable
    r["frame"] = time.frameCount;
    r["event"] = event;
    // Copied last, so a field called t, frame or event replaces the stamped value.
    for (auto it = fields.begin(); it != fields.end(); ++it) r[it.key()] = it.value();
    t._sink(r);
}
