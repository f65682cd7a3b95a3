#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.hpp"

// A published event: a list of subscribers, each called with the sender and a
// fresh argument record. Raising walks a snapshot of the list, so subscribing
// or unsubscribing inside a raise is safe and affects only later raises.
// A subscriber tied to an owner is skipped once that owner is destroyed.
template <class Args>
class Event {
public:
    using Handler = std::function<void(Object* sender, const Args& args)>;
    using Token = uint64_t;

    Token Subscribe(Handler h) { return Add(nullptr, std::move(h)); }
    Token Subscribe(const Object& owner, Handler h) { return Add(&owner, std::move(h)); }

    void Unsubscribe(Token token) {
        std::erase_if(_subs, [&](const Sub& s) { return s.token == token; });
    }
    void Unsubscribe(const Object& owner) {
        std::erase_if(_subs, [&](const Sub& s) { return s.owner == &owner; });
    }

    bool HasSubscribers() const { return !_subs.empty(); }
    size_t subscriberCount() const { return _subs.size(); }

    // Raised only when someone listens.
    void Raise(Object* sender, const Args& args) {
        std::erase_if(_subs, [](const Sub& s) { return s.owner && !s.ownerLife->alive; });
        if (_subs.empty()) return;
        std::vector<Sub> snapshot = _subs;
        for (const Sub& s : snapshot) {
            if (s.owner && !s.ownerLife->alive) continue;
            Args fresh = args;  // every subscriber sees the record as raised
            s.handler(sender, fresh);
        }
    }

private:
    struct Sub {
        Token token;
        const Object* owner;
        std::shared_ptr<Lifetime> ownerLife;
        Handler handler;
    };
    Token Add(const Object* owner, Handler h) {
        Token t = ++_nextToken;
        _subs.push_back({t, owner, owner ? owner->lifetime() : nullptr, std::move(h)});
        return t;
    }
    std::vector<Sub> _subs;
    Token _nextToken = 0;
};
