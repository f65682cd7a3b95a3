#pragma once
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Ref.hpp"

class NPC;

// Every passenger from its Awake to its destruction, in the order they woke: for readers
// that look at all passengers every frame (the bot's eyes) without searching every object.
class PassengerRegistry : public EngineService {
public:
    explicit PassengerRegistry(Engine&) {}

    void Add(NPC& p);
    void Remove(const NPC& p);
    const std::vector<Ref<NPC>>& passengers() const { return _passengers; }

private:
    std::vector<Ref<NPC>> _passengers;
};
