/*
 * Resolves a table entry to text, fills in its arguments and tells listeners about new results.
 * Setters change the state and then call Changed, which compares the new text with the last one
 * sent and notifies only on a difference. Refresh skips that comparison. The attachment to the
 * Localization is a pair of raw pointers, one on each side, which AttachTo keeps in step.
 */
#include "platform/loc/LocalizedString.hpp"

#include <algorithm>

#include "platform/loc/Localization.hpp"

namespace {

// Makes one pass over the pattern: with the single argument "7", "{0} of {1}" becomes "7 of {1}".
// Inserted text is not scanned again, so braces inside an argument stay as they are.
std::string Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool overflow = false;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
                // Checked before each digit is added, and never cleared once set. A long number
                // may wrap round to a small index, but the flag still keeps it from picking an
                // argument.
                overflow = overflow || index > args.size();
                index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && !overflow && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        // Only one character is copied, so scanning resumes right after a plain brace: "{{0}" with
        // "7" gives "{7".
        out += pattern[i++];
    }
    return out;
}

}  // namespace

LocalizedString::LocalizedString(Localization& localization, std::string table, std::string key)
    : _table(std::move(table)), _key(std::move(key)) {
    AttachTo(&localization);
}

LocalizedString::LocalizedString(const LocalizedString& other)
    : _table(other._table), _key(other._key), _arguments(other._arguments) {
    // The copy registers its own address, since the Localization tracks strings by pointer.
    AttachTo(other._localization);
}

// The target keeps its own listeners, and Changed tells them if the assigned entry reads
// differently.
LocalizedString& LocalizedString::operator=(const LocalizedString& other) {
    if (this == &other) return *this;
    AttachTo(other._localization);
    _table = other._table;
    _key = other._key;
    _arguments = other._arguments;
    Changed();
    return *this;
}

LocalizedString::~LocalizedString() { AttachTo(nullptr); }

void LocalizedString::AttachTo(Localization* localization) {
    // Returning early on the same object also prevents a second entry in its list, which would
    // refresh this string twice.
    if (localization == _localization) return;
    if (_localization) _localization->Detach(this);
    _localization = localization;
    if (_localization) _localization->Attach(this);
}

void LocalizedString::SetEntry(std::string table, std::string key) {
    _table = std::move(table);
    _key = std::move(key);
    Changed();
}

void LocalizedString::SetArgumentText(std::size_t index, std::string text) {
    // Setting index 2 on an empty list makes three arguments, the first two empty.
    if (index >= _arguments.size()) _arguments.resize(index + 1);
    _arguments[index] = std::move(text);
    Changed();
}

void LocalizedString::SetArgumentTexts(std::vector<std::string> texts) {
    _arguments = std::move(texts);
    Changed();
}

std::string LocalizedString::GetLocalizedString() const {
    if (_key.empty()) return {};
    // Without a Localization the key serves as the pattern, so places in it are still filled.
    const std::string pattern = _localization ? _localization->GetText(_table, _key) : _key;
    return Format(pattern, _arguments);
}

void LocalizedString::Changed() {
    if (_listeners.empty() || _key.empty()) {
        // Forgetting the last text matters when an entry is cleared and set again: the listeners
        // are told even if the text equals the one they had before.
        _lastText.reset();
        return;
    }
    std::string text = GetLocalizedString();
    if (_lastText == text) return;
    Notify(text);
}

void LocalizedString::Refresh() { Notify(GetLocalizedString()); }

void LocalizedString::Notify(const std::string& text) {
    // Stored before the calls, so a listener that triggers Changed with the same text does not
    // start another round.
    _lastText = text;
    // A listener may subscribe or unsubscribe others (or itself): walk a
    // snapshot of the ids and skip any removed on the way.
    std::vector<ListenerId> ids;
    ids.reserve(_listeners.size());
    for (const auto& [id, listener] : _listeners) ids.push_back(id);
    for (ListenerId id : ids) {
        const auto it =
            std::find_if(_listeners.begin(), _listeners.end(), [id](const auto& l) { return l.first == id; });
        if (it == _listeners.end()) continue;
        const Listener listener = it->second;  // a copy: it may unsubscribe itself
        listener(text);
    }
}

LocalizedString::ListenerId LocalizedString::Subscribe(Listener listener) {
    const ListenerId id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    // With no entry set the listener just waits; a later SetEntry with a key calls it through
    // Changed.
    if (_key.empty()) return id;
    std::string text = GetLocalizedString();
    _lastText = text;
    // Called through a copy because the listener may subscribe others, and a growing _listeners
    // would move the original during its call.
    const Listener copy = _listeners.back().second;
    copy(text);
    return id;
}

// An id that is unknown or already removed matches nothing and has no effect.
void LocalizedString::Unsubscribe(ListenerId id) {
    std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}
