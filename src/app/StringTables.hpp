#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.hpp"

class Localization;
class LocalizedString;

// The run's localised string tables, loaded once from assets/strings and kept
// for as long as the engine, so every label bound to them outlives nothing.
class StringTables : public EngineService {
public:
    // The game's tables, each one file per locale.
    static constexpr std::array<std::string_view, 3> TableNames{"MenuTable", "PlayTable", "TutorialTable"};

    explicit StringTables(Engine&);
    ~StringTables() override;

    // Loads the tables of `locale` from `stringsFolder` unless they are already
    // loaded; throws AssetError on a missing or malformed table.
    Localization& Load(const std::filesystem::path& stringsFolder, const std::string& locale = "en");
    Localization* localization() const { return _localization.get(); }

    // A string pointing at table entry `key`, attached to the loaded tables
    // (or showing its key when none are loaded).
    std::shared_ptr<LocalizedString> Entry(const std::string& table, const std::string& key) const;

private:
    std::unique_ptr<Localization> _localization;
};
