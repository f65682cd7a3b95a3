#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/loc/LocalizedString.hpp"

// Keeps a label's text equal to a localised string: co-owns the string,
// listens to it, and lets go when rebound or destroyed (so the listener never
// outlives the label that it writes to).
class LocalizedTextBinding {
public:
    using Setter = std::function<void(const std::string&)>;

    LocalizedTextBinding() = default;
    LocalizedTextBinding(const LocalizedTextBinding&) = delete;
    LocalizedTextBinding& operator=(const LocalizedTextBinding&) = delete;
    ~LocalizedTextBinding() { Unbind(); }

    // The setter receives the current text at once (if the string has an entry) and on every change.
    void Bind(std::shared_ptr<LocalizedString> source, Setter setter);
    void Unbind();
    const std::shared_ptr<LocalizedString>& source() const { return _source; }

private:
    std::shared_ptr<LocalizedString> _source;
    LocalizedString::ListenerId _listener = 0;
};
