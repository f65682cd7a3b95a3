#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/input/CallbackContext.hpp"

// Subscribers of one action notice (started, performed or canceled).
// Invoking walks a snapshot: a subscriber added during a call is called from
// the next notice on; one removed during a call is not called again, not even
// later in the same walk (its owner may be gone). The walk stops when `life`
// ends, e.g. a callback disposed the asset that owns this list.
class ActionCallbackList {
public:
    using Handler = std::function<void(const CallbackContext&)>;
    using Token = uint64_t;

    Token Subscribe(Handler handler);
    void Unsubscribe(Token token);
    bool HasSubscribers() const { return !_entries.empty(); }
    size_t subscriberCount() const { return _entries.size(); }

    void Invoke(const CallbackContext& context, const std::shared_ptr<Lifetime>& life) const;

private:
    struct Entry {
        Token token;
        Handler handler;
        bool subscribed = true;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    Token _nextToken = 0;
};
