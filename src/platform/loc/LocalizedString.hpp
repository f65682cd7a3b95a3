#pragma once
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class Localization;

// A reference to a table entry with arguments: the text of the entry in the
// current locale, with each place {n} replaced by argument n ({n} without an
// argument stays as written; other braces are plain text).
//
// Listeners receive the resolved text whenever it changes: a new entry, an
// argument, or the locale. A listener is called once with the current text
// when it subscribes, so a label binding is simply a listener that sets the
// label's text; while no entry is set nobody is called, so a label keeps the
// text it was built with. Copies take the entry and arguments, never the
// listeners.
class LocalizedString {
public:
    using Listener = std::function<void(const std::string& text)>;
    using ListenerId = std::uint64_t;

    LocalizedString() = default;
    explicit LocalizedString(Localization& localization, std::string table = {}, std::string key = {});
    LocalizedString(const LocalizedString& other);
    LocalizedString& operator=(const LocalizedString& other);
    ~LocalizedString();

    // Points the string at another entry (the game's "point the binding at").
    void SetEntry(std::string table, std::string key);
    const std::string& table() const { return _table; }
    const std::string& key() const { return _key; }

    // Sets argument `index` (growing the list with empty texts as needed) to
    // a text or a number.
    template <class T>
    void SetArgument(std::size_t index, const T& value) {
        SetArgumentText(index, ArgumentText(value));
    }
    // Replaces the whole argument list, with texts or with values.
    void SetArgumentTexts(std::vector<std::string> texts);
    template <class... T>
    void SetArguments(const T&... values) {
        SetArgumentTexts({ArgumentText(values)...});
    }
    const std::vector<std::string>& arguments() const { return _arguments; }

    // The resolved text; empty while no entry is set, the key itself when the
    // tables lack the entry or the Localization is gone.
    std::string GetLocalizedString() const;

    // Hands the current text to every listener even if it has not changed
    // (also while no entry is set: they then receive "").
    void Refresh();

    ListenerId Subscribe(Listener listener);
    void Unsubscribe(ListenerId id);

private:
    friend class Localization;

    template <class T>
    static std::string ArgumentText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_arithmetic_v<T>) {
            char buf[64];
            const auto result = std::to_chars(buf, buf + sizeof buf, value);
            return std::string(buf, result.ptr);
        } else {
            return std::string(std::string_view(value));
        }
    }
    void SetArgumentText(std::size_t index, std::string text);
    // Called after anything that may change the text: tells the listeners if it did.
    void Changed();
    void Notify(const std::string& text);
    void AttachTo(Localization* localization);

    Localization* _localization = nullptr;
    std::string _table;
    std::string _key;
    std::vector<std::string> _arguments;
    std::vector<std::pair<ListenerId, Listener>> _listeners;
    ListenerId _nextId = 1;
    std::optional<std::string> _lastText;  // what the listeners last received
};
