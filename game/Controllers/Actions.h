#pragma once
// The game's input map: the description of every action the player has, and typed access to it.
// One instance lives for the whole run (the game-wide scope makes it); components hold it in `_actions`.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/InputActionAsset.h"

class Actions {
public:
    using CallbackContext = engine::InputAction::CallbackContext;

    /// Listener of every action of the "Player" map, one method per action in map order.
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnMove(const CallbackContext& context) = 0;
        virtual void OnLook(const CallbackContext& context) = 0;
        virtual void OnDraw(const CallbackContext& context) = 0;
        virtual void OnAttack(const CallbackContext& context) = 0;
        virtual void OnTrap(const CallbackContext& context) = 0;
        virtual void OnJump(const CallbackContext& context) = 0;
        virtual void OnPrevious(const CallbackContext& context) = 0;
        virtual void OnNext(const CallbackContext& context) = 0;
        virtual void OnPointer(const CallbackContext& context) = 0;
    };

    /// Listener of every action of the "UI" map, in map order.
    class IUIActions {
    public:
        virtual ~IUIActions() = default;
        virtual void OnNavigate(const CallbackContext& context) = 0;
        virtual void OnSubmit(const CallbackContext& context) = 0;
        virtual void OnCancel(const CallbackContext& context) = 0;
        virtual void OnPoint(const CallbackContext& context) = 0;
        virtual void OnClick(const CallbackContext& context) = 0;
        virtual void OnRightClick(const CallbackContext& context) = 0;
        virtual void OnMiddleClick(const CallbackContext& context) = 0;
        virtual void OnScrollWheel(const CallbackContext& context) = 0;
        virtual void OnTrackedDevicePosition(const CallbackContext& context) = 0;
        virtual void OnTrackedDeviceOrientation(const CallbackContext& context) = 0;
    };

    /// A view of the "Player" map; taking one allocates nothing.
    struct PlayerActions {
        Actions* m_Wrapper;
        explicit PlayerActions(Actions& wrapper) : m_Wrapper(&wrapper) {}
        engine::InputAction& Move() const;
        engine::InputAction& Look() const;
        engine::InputAction& Draw() const;
        engine::InputAction& Attack() const;
        engine::InputAction& Trap() const;
        engine::InputAction& Jump() const;
        engine::InputAction& Previous() const;
        engine::InputAction& Next() const;
        engine::InputAction& Pointer() const;
        engine::InputActionMap& Get() const;
        operator engine::InputActionMap&() const { return Get(); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        /// Null, or a listener already added, is ignored.
        void AddCallbacks(IPlayerActions* instance) const;
        /// A listener never added changes nothing.
        void RemoveCallbacks(IPlayerActions* instance) const;
        /// Replaces every listener by this one; null leaves none.
        void SetCallbacks(IPlayerActions* instance) const;
    };

    /// A view of the "UI" map.
    struct UIActions {
        Actions* m_Wrapper;
        explicit UIActions(Actions& wrapper) : m_Wrapper(&wrapper) {}
        engine::InputAction& Navigate() const;
        engine::InputAction& Submit() const;
        engine::InputAction& Cancel() const;
        engine::InputAction& Point() const;
        engine::InputAction& Click() const;
        engine::InputAction& RightClick() const;
        engine::InputAction& MiddleClick() const;
        engine::InputAction& ScrollWheel() const;
        engine::InputAction& TrackedDevicePosition() const;
        engine::InputAction& TrackedDeviceOrientation() const;
        engine::InputActionMap& Get() const;
        operator engine::InputActionMap&() const { return Get(); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        void AddCallbacks(IUIActions* instance) const;
        void RemoveCallbacks(IUIActions* instance) const;
        void SetCallbacks(IUIActions* instance) const;
    };

    /// The description of both maps and the five control schemes.
    static const std::string_view Description;

    /// Builds the map set from Description. Throws engine::InputDescriptionError when it cannot be read and
    /// engine::InputNotFoundError naming the first map or action it lacks; Create reports the same as a result.
    Actions();
    /// The same from another description (tests of what a broken description does).
    explicit Actions(std::string_view description);
    /// Construction without exceptions: the error message names the missing map or action.
    static engine::Result<std::unique_ptr<Actions>> Create(std::string_view description = Description);
    ~Actions();
    Actions(const Actions&) = delete;
    Actions& operator=(const Actions&) = delete;

    engine::InputActionAsset& asset() const { return *_asset; }
    /// Destroys the map set at once (its actions leave the input system without callbacks); the maps are not
    /// disabled and listeners not removed first. Nothing may be used afterwards; a second call does nothing.
    void Dispose();

    const std::optional<engine::InputBinding>& bindingMask() const { return _asset->bindingMask(); }
    void SetBindingMask(std::optional<engine::InputBinding> mask) { _asset->SetBindingMask(std::move(mask)); }
    const std::optional<std::vector<engine::InputDevice*>>& devices() const { return _asset->devices(); }
    void SetDevices(std::optional<std::vector<engine::InputDevice*>> devices) { _asset->SetDevices(std::move(devices)); }
    std::span<const engine::InputControlScheme> controlSchemes() const { return _asset->controlSchemes(); }
    bool Contains(const engine::InputAction* action) const { return _asset->Contains(action); }
    std::vector<engine::InputAction*> GetEnumerator() const { return _asset->Actions(); }
    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }
    std::vector<const engine::InputBinding*> bindings() const { return _asset->Bindings(); }
    engine::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const {
        return _asset->FindAction(actionNameOrId, throwIfNotFound);
    }
    int FindBinding(const engine::InputBinding& bindingMask, engine::InputAction*& action) const {
        return _asset->FindBinding(bindingMask, action);
    }

    PlayerActions Player() { return PlayerActions(*this); }
    UIActions UI() { return UIActions(*this); }

    /// Each looks its scheme up by name on the first call only.
    const engine::InputControlScheme& KeyboardMouseScheme();
    const engine::InputControlScheme& GamepadScheme();
    const engine::InputControlScheme& TouchScheme();
    const engine::InputControlScheme& JoystickScheme();
    const engine::InputControlScheme& XRScheme();

private:
    const engine::InputControlScheme& Scheme(int32_t& index, std::string_view name);
    std::vector<engine::InputAction*> PlayerActionList() const;
    std::vector<engine::InputAction*> UIActionList() const;
    void Unsubscribe(const std::vector<engine::InputAction*>& actions, const std::vector<engine::ListenerId>& ids);

    std::unique_ptr<engine::InputActionAsset> _asset;
    // Player
    engine::InputActionMap* m_Player = nullptr;
    std::vector<IPlayerActions*> m_PlayerActionsCallbackInterfaces;
    engine::InputAction* m_Player_Move = nullptr;
    engine::InputAction* m_Player_Look = nullptr;
    engine::InputAction* m_Player_Draw = nullptr;
    engine::InputAction* m_Player_Attack = nullptr;
    engine::InputAction* m_Player_Trap = nullptr;
    engine::InputAction* m_Player_Jump = nullptr;
    engine::InputAction* m_Player_Previous = nullptr;
    engine::InputAction* m_Player_Next = nullptr;
    engine::InputAction* m_Player_Pointer = nullptr;
    // UI
    engine::InputActionMap* m_UI = nullptr;
    std::vector<IUIActions*> m_UIActionsCallbackInterfaces;
    engine::InputAction* m_UI_Navigate = nullptr;
    engine::InputAction* m_UI_Submit = nullptr;
    engine::InputAction* m_UI_Cancel = nullptr;
    engine::InputAction* m_UI_Point = nullptr;
    engine::InputAction* m_UI_Click = nullptr;
    engine::InputAction* m_UI_RightClick = nullptr;
    engine::InputAction* m_UI_MiddleClick = nullptr;
    engine::InputAction* m_UI_ScrollWheel = nullptr;
    engine::InputAction* m_UI_TrackedDevicePosition = nullptr;
    engine::InputAction* m_UI_TrackedDeviceOrientation = nullptr;
    int32_t m_KeyboardMouseSchemeIndex = -1;
    int32_t m_GamepadSchemeIndex = -1;
    int32_t m_TouchSchemeIndex = -1;
    int32_t m_JoystickSchemeIndex = -1;
    int32_t m_XRSchemeIndex = -1;
    // Per listener, in the order of the lists above: its started/performed/canceled subscriptions.
    std::vector<std::vector<engine::ListenerId>> _playerSubscriptions;
    std::vector<std::vector<engine::ListenerId>> _uiSubscriptions;
};
