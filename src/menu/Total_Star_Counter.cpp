/*
 * Adds up the saved stars of buildings 1 to 10 once at start and writes them as, say, "17/30";
 * without a store the label reads "0/30".
 */
#include "menu/Total_Star_Counter.hpp"

#include <string>

#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/save/SaveStore.hpp"
#include "platform/ui/UIText.hpp"

void Total_Star_Counter::Start() {
    int sum = 0;
    if (const SaveStore* store = Engine::current().Service<ProgressStore>().store())
        for (int k = 1; k <= 10; ++k) sum += Saved_Progress::Load(*store, Saved_Progress::Stars(k));
    if (auto* label = GetComponent<UIText>()) label->text = std::to_string(sum) + "/30";
}
