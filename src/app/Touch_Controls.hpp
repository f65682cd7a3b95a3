#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/IInLevelTouchActions.hpp"
#include "app/IMainMenuTouchActions.hpp"
#include "platform/input/InputActionAsset.hpp"

// The game's touch input: the action asset assets/input/Touch_Controls.json,
// compiled into the program, with its two maps and their actions looked up by
// name once. The level's touch handling uses map InLevelTouch, the menu's uses
// MainMenuTouch; both enable the whole asset.
//
// Callback receivers: Add ignores null and receivers already added, and
// otherwise subscribes the receiver to started, performed and canceled of every
// action of the map; Remove undoes that for a listed receiver (safe inside a
// callback: a removed receiver is not called again); Set removes all and adds
// the given one. A receiver must be removed before it is destroyed.
class Touch_Controls {
public:
    class InLevelTouchActions {
    public:
        InputAction& PrimaryPosition() const { return *_w->_inLevelTouch_PrimaryPosition; }
        InputAction& PrimaryContact() const { return *_w->_inLevelTouch_PrimaryContact; }
        InputAction& SecondaryPosition() const { return *_w->_inLevelTouch_SecondaryPosition; }
        InputAction& SecondaryContact() const { return *_w->_inLevelTouch_SecondaryContact; }
        InputAction& TertiaryPosition() const { return *_w->_inLevelTouch_TertiaryPosition; }
        InputAction& TertiaryContact() const { return *_w->_inLevelTouch_TertiaryContact; }
        InputAction& StylusPosition() const { return *_w->_inLevelTouch_StylusPosition; }
        InputAction& StylusContact() const { return *_w->_inLevelTouch_StylusContact; }
        InputActionMap& Get() const { return *_w->_inLevelTouch; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        void AddCallbacks(IInLevelTouchActions* instance) const;
        void RemoveCallbacks(IInLevelTouchActions* instance) const;
        void SetCallbacks(IInLevelTouchActions* instance) const;

    private:
        friend class Touch_Controls;
        explicit InLevelTouchActions(Touch_Controls& w) : _w(&w) {}
        Touch_Controls* _w;
    };

    class MainMenuTouchActions {
    public:
        InputAction& PrimaryPosition() const { return *_w->_mainMenuTouch_PrimaryPosition; }
        InputAction& PrimaryContact() const { return *_w->_mainMenuTouch_PrimaryContact; }
        InputActionMap& Get() const { return *_w->_mainMenuTouch; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        void AddCallbacks(IMainMenuTouchActions* instance) const;
        void RemoveCallbacks(IMainMenuTouchActions* instance) const;
        void SetCallbacks(IMainMenuTouchActions* instance) const;

    private:
        friend class Touch_Controls;
        explicit MainMenuTouchActions(Touch_Controls& w) : _w(&w) {}
        Touch_Controls* _w;
    };

    // Builds the asset from the compiled-in JSON.
    Touch_Controls();
    ~Touch_Controls() { Dispose(); }
    Touch_Controls(const Touch_Controls&) = delete;
    Touch_Controls& operator=(const Touch_Controls&) = delete;

    // The JSON the asset is built from (the text of assets/input/Touch_Controls.json).
    static std::string_view EmbeddedJson();

    InputActionAsset& asset() const { return *Live()._asset; }
    InLevelTouchActions InLevelTouch() { return InLevelTouchActions(Live()); }
    MainMenuTouchActions MainMenuTouch() { return MainMenuTouchActions(Live()); }

    // Both maps.
    void Enable() { asset().Enable(); }
    void Disable() { asset().Disable(); }

    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const {
        return asset().FindAction(nameOrId, throwIfNotFound);
    }
    int FindBinding(const InputBinding& mask, InputAction*& action) const { return asset().FindBinding(mask, action); }
    const std::optional<InputBinding>& bindingMask() const { return asset().bindingMask(); }
    void SetBindingMask(std::optional<InputBinding> mask) { asset().SetBindingMask(std::move(mask)); }
    const std::optional<std::vector<InputDeviceKind>>& devices() const { return asset().devices(); }
    void SetDevices(std::optional<std::vector<InputDeviceKind>> devices) { asset().SetDevices(std::move(devices)); }
    const std::vector<InputControlScheme>& controlSchemes() const { return asset().controlSchemes(); }

    // Destroys the asset (its maps stop at once, without callbacks). Any later
    // use but another Dispose throws std::logic_error.
    void Dispose();
    bool disposed() const { return !_asset; }

private:
    struct Subscription {
        InputAction* action;
        ActionCallbackList::Token started, performed, canceled;
    };
    struct Receiver {
        const void* instance;
        std::vector<Subscription> subscriptions;
    };
    struct Hook {
        InputAction* action;
        ActionCallbackList::Handler handler;
    };

    const Touch_Controls& Live() const;
    Touch_Controls& Live();
    static void AddReceiver(std::vector<Receiver>& list, const void* instance, std::vector<Hook> hooks);
    static void RemoveReceiver(std::vector<Receiver>& list, const void* instance);
    static void RemoveAllReceivers(std::vector<Receiver>& list);

    std::unique_ptr<InputActionAsset> _asset;
    InputActionMap* _inLevelTouch;
    InputAction* _inLevelTouch_PrimaryPosition;
    InputAction* _inLevelTouch_PrimaryContact;
    InputAction* _inLevelTouch_SecondaryPosition;
    InputAction* _inLevelTouch_SecondaryContact;
    InputAction* _inLevelTouch_TertiaryPosition;
    InputAction* _inLevelTouch_TertiaryContact;
    InputAction* _inLevelTouch_StylusPosition;
    InputAction* _inLevelTouch_StylusContact;
    std::vector<Receiver> _inLevelTouchReceivers;
    InputActionMap* _mainMenuTouch;
    InputAction* _mainMenuTouch_PrimaryPosition;
    InputAction* _mainMenuTouch_PrimaryContact;
    std::vector<Receiver> _mainMenuTouchReceivers;
};
