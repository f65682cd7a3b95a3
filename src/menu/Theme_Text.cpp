/*
 * Points the label's localized string at the chosen theme's entry on each ChangeTheme; the handler
 * looks at _lse only when the event fires, so subscribing first is harmless.
 */
#include "menu/Theme_Text.hpp"

#include <string>

#include "menu/MenuLookup.hpp"
#include "platform/loc/LocalizedString.hpp"
#include "platform/ui/UIText.hpp"

void Theme_Text::Start() {
    _manager = MenuLookup::Manager();
    if (_manager)
        _manager->ChangeTheme.Subscribe(*this, [this](Object*, const Main_Scene_Manager::ChangeThemeEventArgs& e) {
            if (_lse) _lse->SetEntry("MenuTable", "theme_" + std::to_string(e.ThemeNumber));
        });
    if (auto* label = GetComponent<UIText>()) _lse = label->localized();
}
