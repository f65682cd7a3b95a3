#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/loc/StringTable.hpp"

class LocalizedString;

// The string tables of the game by locale, and the current locale.
// Look-up order: the current locale, then the fallback locale, then the key
// itself; a key found in neither is reported once on stderr.
// LocalizedStrings attached to a Localization refresh when the locale changes;
// the Localization must outlive them or they fall back to showing their key.
class Localization {
public:
    // Loads every table named in `tableNames` for `locale` and for `fallbackLocale`
    // from <stringsFolder>/<locale>/<Table>.json; throws AssetError on a missing or
    // malformed file, std::invalid_argument on a locale that is not a plain
    // name (letters, digits, '-' and '_').
    Localization(std::filesystem::path stringsFolder, std::vector<std::string> tableNames, std::string locale = "en",
                 std::string fallbackLocale = "en");
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    const std::string& CurrentLocale() const { return _locale; }
    // Loads the locale's tables if needed (on failure nothing changes), then
    // refreshes every attached LocalizedString.
    void SetLocale(const std::string& locale);

    bool HasEntry(std::string_view table, std::string_view key) const;
    std::string GetText(std::string_view table, std::string_view key) const;

private:
    friend class LocalizedString;
    using Tables = std::map<std::string, StringTable, std::less<>>;

    void LoadLocale(const std::string& locale);
    const std::string* Find(const std::string& locale, std::string_view table, std::string_view key) const;
    void Attach(LocalizedString* s) { _strings.push_back(s); }
    void Detach(LocalizedString* s);

    std::filesystem::path _folder;
    std::vector<std::string> _tableNames;
    std::string _locale;
    std::string _fallback;
    std::map<std::string, Tables, std::less<>> _locales;
    std::vector<LocalizedString*> _strings;
    mutable std::set<std::string, std::less<>> _reported;
};
