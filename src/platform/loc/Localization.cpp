/*
 * Holds the loaded string tables by locale and answers text look-ups from them. Loaded locales
 * stay in memory, so switching back to one reads no files. Attached strings are kept as raw
 * pointers: they remove themselves through Detach, and a locale change walks the list and lets
 * each work out its own text.
 */
#include "platform/loc/Localization.hpp"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "platform/loc/LocalizedString.hpp"

namespace {

// The locale becomes part of a path: no separators, no "..".
void CheckLocaleName(const std::string& locale) {
    const bool plain = !locale.empty() && std::all_of(locale.begin(), locale.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
    if (!plain) throw std::invalid_argument("locale must be a plain name like \"en\" or \"pt-BR\": \"" + locale + "\"");
}

}  // namespace

Localization::Localization(std::filesystem::path stringsFolder, std::vector<std::string> tableNames, std::string locale,
                           std::string fallbackLocale)
    : _folder(std::move(stringsFolder)),
      _tableNames(std::move(tableNames)),
      _locale(std::move(locale)),
      _fallback(std::move(fallbackLocale)) {
    // When both names are equal, the second call finds the locale loaded and returns at once.
    LoadLocale(_fallback);
    LoadLocale(_locale);
}

// Clearing the back pointers keeps strings that live longer from calling Detach or GetText on a
// destroyed object.
Localization::~Localization() {
    for (LocalizedString* s : _strings) s->_localization = nullptr;
}

// The tables are built in a local first, so a file that fails to load throws before _locales
// changes and leaves no half-filled locale behind.
void Localization::LoadLocale(const std::string& locale) {
    CheckLocaleName(locale);
    if (_locales.count(locale)) return;
    Tables tables;
    for (const std::string& name : _tableNames)
        tables.emplace(name, StringTable::Load(_folder / locale / (name + ".json")));
    _locales.emplace(locale, std::move(tables));
}

void Localization::SetLocale(const std::string& locale) {
    if (locale == _locale) return;
    // Must come before the assignment: if it throws, _locale still names a locale whose tables are
    // loaded.
    LoadLocale(locale);
    _locale = locale;
    // Refreshing may run listeners that create or destroy strings.
    const std::vector<LocalizedString*> snapshot = _strings;
    // A string destroyed by an earlier listener has already left _strings, so the search keeps its
    // dangling pointer from being used.
    for (LocalizedString* s : snapshot)
        if (std::find(_strings.begin(), _strings.end(), s) != _strings.end()) s->Changed();
}

void Localization::Detach(LocalizedString* s) { std::erase(_strings, s); }

// Returns null for an unknown locale, table or key alike. The pointer refers to text owned by the
// loaded tables.
const std::string* Localization::Find(const std::string& locale, std::string_view table, std::string_view key) const {
    const auto tables = _locales.find(locale);
    if (tables == _locales.end()) return nullptr;
    const auto t = tables->second.find(table);
    return t == tables->second.end() ? nullptr : t->second.Find(key);
}

bool Localization::HasEntry(std::string_view table, std::string_view key) const {
    return Find(_locale, table, key) || Find(_fallback, table, key);
}

// A miss in the current locale is reported even when the fallback has the text. The id, such as
// "de:Menu/start", includes the locale, so the same key can be reported again under another one.
std::string Localization::GetText(std::string_view table, std::string_view key) const {
    if (const std::string* text = Find(_locale, table, key)) return *text;
    const std::string* fallback = Find(_fallback, table, key);
    std::string id = _locale + ":" + std::string(table) + "/" + std::string(key);
    // insert gives false for an id already in the set, which silences repeats.
    if (_reported.insert(id).second) {
        std::cerr << "loc: no entry \"" << key << "\" in " << table << " of locale " << _locale
                  << (fallback ? "; using " + _fallback : "; showing the key") << "\n";
    }
    return fallback ? *fallback : std::string(key);
}
