/*
 * Turns key presses into calls on the manager and the cards, once a frame. What is open is learnt
 * from the manager's events and the cards' shown(), not from the keys, so it stays right when a
 * button was pressed instead.
 */
#include "menu/Main_Menu_Keys.hpp"

#include "menu/Info_Card.hpp"
#include "menu/Main_Scene_Manager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/UIButton.hpp"

void Main_Menu_Keys::Start() {
    _manager = GetComponent<Main_Scene_Manager>();
    if (!_manager) return;
    using M = Main_Scene_Manager;
    _manager->OptionsSelect.Subscribe(*this, [this](Object*, const M::OptionsSelectEventArgs& e) {
        _optionsOpen = e.OptionsOpen;
        // Opening or closing the options drops the reset question, so the next Escape doesn't try
        // to answer it.
        _resetAsked = false;
    });
    _manager->ResetGame.Subscribe(*this,
                                  [this](Object*, const M::ResetGameEventArgs& e) { _resetAsked = e.TurnOnButtons; });
}

void Main_Menu_Keys::Update() {
    if (!_manager) return;
    const Keyboard& keys = Engine::current().Service<InputSystem>().keyboard();
    // Handled before the tests below, which would otherwise keep Escape from closing a card or the
    // options.
    if (keys.WasPressedThisFrame(Key::Escape)) Escape();
    for (const auto& card : _cards)
        if (card && card->shown()) return;  // a card on top takes the keys
    if (_optionsOpen) return;
    // Only what the buttons on screen would do: an arrow that is greyed out does nothing.
    auto pressable = [this](size_t button) {
        // Button 0 goes up and button 1 down; a missing one counts as not pressable.
        return button < _manager->_buttons.size() && _manager->_buttons[button] &&
               _manager->_buttons[button]->IsInteractable();
    };
    if ((keys.WasPressedThisFrame(Key::Up) || keys.WasPressedThisFrame(Key::PageUp)) && pressable(0))
        _manager->GoButton(true);
    if ((keys.WasPressedThisFrame(Key::Down) || keys.WasPressedThisFrame(Key::PageDown)) && pressable(1))
        _manager->GoButton(false);
    // The credits have nothing to play.
    if (keys.WasPressedThisFrame(Key::Enter) && !_manager->busy() &&
        _manager->sceneNumber() <= Main_Scene_Manager::LastBuilding) {
        if (_manager->Unlocked())
            _manager->LoadScene();
        else
            _manager->Locked();
    }
}

void Main_Menu_Keys::Escape() {
    // One press closes one layer, the topmost first: a card, then the reset question, then the
    // options.
    for (const auto& card : _cards)
        if (card && card->shown()) return card->Hide();
    if (_resetAsked) return _manager->ToggleResetButtons(false);
    _manager->ToggleOptions(!_optionsOpen);
}
