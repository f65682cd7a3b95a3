/*
 * Keeps replay files under rising numbers and decides which may go. UseFolder() scans the folder
 * into _entries, and from then on Keep(), LetGo(), Best() and Files() work from that list. It must
 * stay sorted by number: the next number, the choice of the latest and the winner of a tied score
 * all depend on it.
 */
#include "app/ReplayShelf.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <map>
#include <system_error>

#include "platform/core/AssetError.hpp"
#include "platform/save/AtomicFile.hpp"

namespace {
constexpr std::string_view Prefix = "replay-";
constexpr std::string_view Suffix = ".json";
// Far beyond any player's count, and far enough below the type's end that the next number fits.
constexpr long long LargestNumber = 999'999'999'999;

// "replay-000042.json" is number 42; other names are not the shelf's.
std::optional<long long> NumberOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (!name.starts_with(Prefix) || !name.ends_with(Suffix)) return std::nullopt;
    // The subtraction cannot wrap below zero: the prefix and suffix cannot overlap, so a name with
    // both has at least 12 characters. The view points into `name`, which outlives it here.
    const std::string_view digits(name.data() + Prefix.size(), name.size() - Prefix.size() - Suffix.size());
    long long n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The number must fill the whole middle: "42x" stops early and is refused, as is an empty
    // middle. from_chars() accepts a minus sign, hence the test for n < 0.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || n < 0 || n > LargestNumber)
        return std::nullopt;
    return n;
}

std::string NameFor(long long number) {
    std::string digits = std::to_string(number);
    // Pads 42 to 000042; a number of seven or more digits keeps them all.
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return std::string(Prefix) + digits + std::string(Suffix);
}
}  // namespace

void ReplayShelf::UseFolder(const std::filesystem::path& saveFolder, std::function<void()> onWritten) {
    // An empty save folder stays empty, since joining it would give a relative "replays" folder
    // and make open() true.
    _folder = saveFolder.empty() ? std::filesystem::path{} : saveFolder / FolderName;
    _onWritten = std::move(onWritten);
    Scan();
}

void ReplayShelf::Scan() {
    _entries.clear();
    std::error_code ec;
    if (_folder.empty() || !std::filesystem::is_directory(_folder, ec)) return;
    for (const auto& item : std::filesystem::directory_iterator(_folder, ec)) {
        const auto number = NumberOf(item.path());
        if (!number || !item.is_regular_file(ec)) continue;
        Entry e{item.path(), *number};
        try {
            const Replay r = Replay::Load(item.path(), _engine.version);
            e.playable = true;
            e.building = r.building;
            e.score = r.score;
        } catch (const AssetError&) {
            // Another version's or a damaged replay still counts among the latest, and ages out.
        }
        _entries.push_back(std::move(e));
    }
    // Directory iteration has no set order, and Keep() takes the next number from the last entry.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.number < b.number; });
}

bool ReplayShelf::Keep(const Replay& replay) {
    // Having no folder is not a failure, so the caller gets true.
    if (_folder.empty()) return true;
    const long long number = _entries.empty() ? 1 : _entries.back().number + 1;
    const std::filesystem::path file = _folder / NameFor(number);
    std::string error;
    if (!AtomicFile::Write(file, replay.Text(), error)) {
        // Said once while the same failure repeats, level after level.
        if (error != _lastError) std::cerr << "replays: the replay could not be written: " << error << "\n";
        _lastError = error;
        return false;
    }
    _lastError.clear();
    _entries.push_back({file, number, true, replay.building, replay.score});
    // Old files go before the callback runs, so one call covers both the new file and the
    // deletions.
    LetGo();
    if (_onWritten) _onWritten();
    return true;
}

void ReplayShelf::LetGo() {
    // The pointers lead into _entries, so the list must not change until the files to delete are
    // chosen.
    std::map<int, const Entry*> best;  // by building: the highest score, the first to reach it
    for (const Entry& e : _entries)
        if (e.playable && (!best.count(e.building) || e.score > best[e.building]->score)) best[e.building] = &e;
    std::vector<std::filesystem::path> gone;
    // With 23 entries this is 3, so entries 0 to 2 may go unless one is its building's best. With
    // 20 or fewer nothing goes.
    const size_t latestFrom = _entries.size() > KeptLatest ? _entries.size() - KeptLatest : 0;
    for (size_t i = 0; i < latestFrom; ++i) {
        const Entry& e = _entries[i];
        if (!e.playable || best[e.building] != &e) gone.push_back(e.file);
    }
    for (const auto& file : gone) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (ec) std::cerr << "replays: cannot delete the old replay " << file.string() << ": " << ec.message() << "\n";
    }
    std::erase_if(_entries, [&](const Entry& e) { return std::find(gone.begin(), gone.end(), e.file) != gone.end(); });
}

std::optional<std::filesystem::path> ReplayShelf::Best(int building) const {
    const Entry* best = nullptr;
    // Only a higher score replaces the earlier one, the same tie rule as in LetGo(), so the file
    // chosen here is one that was kept.
    for (const Entry& e : _entries)
        if (e.playable && e.building == building && (!best || e.score > best->score)) best = &e;
    if (!best) return std::nullopt;
    return best->file;
}

std::vector<std::filesystem::path> ReplayShelf::Files() const {
    std::vector<std::filesystem::path> files;
    for (const Entry& e : _entries) files.push_back(e.file);
    return files;
}

void ReplayShelf::DeleteAll() {
    for (const Entry& e : _entries) {
        std::error_code ec;
        std::filesystem::remove(e.file, ec);
    }
    _entries.clear();
    if (_onWritten) _onWritten();
}

std::optional<std::filesystem::path> ReplayShelf::TakeRace(int building) {
    // A request for another building stays pending. A matching one is used up even if no replay is
    // found.
    if (_race != building) return std::nullopt;
    _race.reset();
    return Best(building);
}
