#pragma once
#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

class LocalizedString;
class Main_Scene_Manager;

// The name of the colour theme chosen, from "MenuTable" entries "theme_-1" (the
// default: each building its own palette) to "theme_10".
class Theme_Text : public Component {
protected:
    void Start() override;

private:
    Ref<Main_Scene_Manager> _manager;
    std::shared_ptr<LocalizedString> _lse;
};
