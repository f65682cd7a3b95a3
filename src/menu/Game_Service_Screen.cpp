/*
 * Polls the local game service each frame for a requested view, fills the rows with achievements
 * or best scores, then shows the card. Both views write through SetRow into the same rows, so each
 * fill also blanks the rows it doesn't use. With another kind of service, Update finds nothing to
 * do.
 */
#include "menu/Game_Service_Screen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/GPGSIds.hpp"
#include "app/GameServiceClient.hpp"
#include "app/StringTables.hpp"
#include "menu/Info_Card.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/service/LocalGameService.hpp"
#include "platform/ui/UIText.hpp"

namespace {
// The cast gives null when the service in use is of another kind, so callers must test the result.
LocalGameService* Local() {
    return dynamic_cast<LocalGameService*>(Engine::current().Service<GameServiceClient>().service());
}

std::string Menu(const std::string& key) {
    return Engine::current().Service<StringTables>().Entry("MenuTable", key)->GetLocalizedString();
}
}  // namespace

void Game_Service_Screen::Start() { _card = GetComponent<Info_Card>(); }

void Game_Service_Screen::Update() {
    LocalGameService* service = Local();
    if (!service || !service->PendingView()) return;
    const GameServiceViewRequest request = *service->TakePendingView();
    switch (request.view) {
        case GameServiceView::Achievements:
            ShowAchievements();
            break;
        case GameServiceView::AllLeaderboards:
            ShowLeaderboards(0);
            break;
        case GameServiceView::Leaderboard: {
            const auto& ids = GPGSIds::Leaderboards;
            const auto it = std::find(ids.begin(), ids.end(), request.leaderboardId);
            // The building number is the id's position plus one: the third id gives 2 + 1 = 3. An
            // unknown id gives 0, which lists every building.
            ShowLeaderboards(it == ids.end() ? 0 : static_cast<int>(it - ids.begin()) + 1);
            break;
        }
    }
    if (_card) _card->Show();
}

void Game_Service_Screen::ShowAchievements() {
    LocalGameService* service = Local();
    if (_title) _title->text = Menu("achievements");
    for (size_t i = 0; i < _rows.size(); ++i) {
        if (i >= GPGSIds::Achievements.size()) {
            SetRow(i, "", "");
            continue;
        }
        const double progress = service ? service->AchievementProgress(GPGSIds::Achievements[i]) : 0;
        // Rounded down, so 99.9 shows as 99% and the unlocked text appears only from 100.
        const std::string value =
            progress >= 100 ? Menu("unlocked") : std::to_string(static_cast<int>(std::floor(progress))) + "%";
        SetRow(i, "achievement_" + std::to_string(i), value);
    }
}

void Game_Service_Screen::ShowLeaderboards(int onlyBuilding) {
    LocalGameService* service = Local();
    if (_title) _title->text = Menu(onlyBuilding == 0 ? "leaderboards" : "leaderboard");
    size_t row = 0;
    for (int n = 1; n <= static_cast<int>(GPGSIds::Leaderboards.size()); ++n) {
        // Rows fill from the top whichever buildings are skipped: for onlyBuilding 4 the single
        // score lands in row 0.
        if (onlyBuilding != 0 && n != onlyBuilding) continue;
        const auto best = service ? service->BestScore(GPGSIds::Leaderboards[n - 1]) : std::nullopt;
        SetRow(row++, "level_" + std::to_string(n), best ? std::to_string(*best) : Menu("noScore"));
    }
    for (; row < _rows.size(); ++row) SetRow(row, "", "");
}

void Game_Service_Screen::SetRow(size_t i, const std::string& nameEntry, const std::string& value) {
    // Rows past the end are dropped, so a screen with fewer rows than leaderboards shows the first
    // ones.
    if (i >= _rows.size()) return;
    if (_rows[i].name) _rows[i].name->text = nameEntry.empty() ? "" : Menu(nameEntry);
    if (_rows[i].value) _rows[i].value->text = value;
}
