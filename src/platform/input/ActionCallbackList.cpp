#include "platform/input/ActionCallbackList.hpp"

#include <algorithm>

ActionCallbackList::Token ActionCallbackList::Subscribe(Handler handler) {
    const Token t = ++_nextToken;
    _entries.push_back(std::make_shared<Entry>(Entry{t, std::move(handler)}));
    return t;
}

void ActionCallbackList::Unsubscribe(Token token) {
    std::erase_if(_entries, [&](const std::shared_ptr<Entry>& e) {
        if (e->token != token) return false;
        e->subscribed = false;
        return true;
    });
}

void ActionCallbackList::Invoke(const CallbackContext& context, const std::shared_ptr<Lifetime>& life) const {
    if (_entries.empty()) return;
    // Copies keep each handler alive while it runs, even if it unsubscribes
    // itself or the list goes away.
    const std::vector<std::shared_ptr<Entry>> snapshot = _entries;
    const std::shared_ptr<Lifetime> owner = life;
    for (const auto& e : snapshot) {
        if (!owner->alive) return;
        if (e->subscribed) e->handler(context);
    }
}
