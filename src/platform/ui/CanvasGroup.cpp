/*
 * Folds the enabled groups from an element up through its ancestors into one value, starting from
 * 1 or true, which is also the answer when there is no group.
 */
#include "platform/ui/CanvasGroup.hpp"

#include "platform/core/GameObject.hpp"

namespace {
// Calls f for every enabled group from the element up, honouring ignoreParentGroups.
template <class F>
void ForEachGroup(const GameObject& element, F&& f) {
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            f(*g);
            stop = stop || g->ignoreParentGroups;
        }
        // Tested only after the whole object is done, so other enabled groups on the same object
        // still count, whatever their order; only the ancestors are left out.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& element) {
    float a = 1;
    ForEachGroup(element, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& element) {
    bool ok = true;
    ForEachGroup(element, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& element) {
    bool ok = true;
    ForEachGroup(element, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}
