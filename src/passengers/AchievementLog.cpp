/*
 * Traces the achievement first, so the entry appears even when no application manager is found to
 * receive it.
 */
#include "passengers/AchievementLog.hpp"

#include "app/App_Manager.hpp"
#include "platform/app/Trace.hpp"
#include "platform/core/GameObject.hpp"

void AchievementLog::Log(int n) {
    Trace::Emit("achievement", {{"n", n}});
    GameObject* app = GameObject::FindWithTag("GameHasStarted");
    if (auto* am = app ? app->GetComponent<App_Manager>() : nullptr) am->LogAchievement(n);
}
