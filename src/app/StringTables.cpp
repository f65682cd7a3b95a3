/*
 * Holds the one Localization of the engine and hands out strings bound to it.
 */
#include "app/StringTables.hpp"

#include <vector>

#include "platform/loc/Localization.hpp"
#include "platform/loc/LocalizedString.hpp"

StringTables::StringTables(Engine&) {}

// Defined here, where Localization is a complete type, as the unique_ptr needs to delete it.
StringTables::~StringTables() = default;

Localization& StringTables::Load(const std::filesystem::path& stringsFolder, const std::string& locale) {
    // Only the first call loads; later ones get the same tables, whatever folder or locale they
    // name.
    if (!_localization)
        _localization = std::make_unique<Localization>(
            stringsFolder, std::vector<std::string>(TableNames.begin(), TableNames.end()), locale);
    return *_localization;
}

std::shared_ptr<LocalizedString> StringTables::Entry(const std::string& table, const std::string& key) const {
    if (_localization) return std::make_shared<LocalizedString>(*_localization, table, key);
    auto s = std::make_shared<LocalizedString>();
    s->SetEntry(table, key);
    return s;
}
