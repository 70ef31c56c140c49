/*
 * Builds an input asset from a JSON description, keeps direct pointers to the actions of its
 * "Player" and "UI" maps, and connects listener objects to them. The constructor does all the
 * look-ups once, so the views can hand out actions without searching by name. A listener given to
 * a view is subscribed to every action of that map, and the ids of those subscriptions are stored
 * at the listener's own index in a parallel list. Removal uses that index to find the ids and take
 * back exactly those subscriptions. The method tables, the action lists and the id lists depend on
 * one shared order of actions. Dispose drops the asset, after which the action pointers are null
 * and the id lists are empty.
 */
#include "game/Controllers/Actions.h"

#include <algorithm>

#include "engine/core/Assert.h"

using engine::InputAction;
using engine::ListenerId;

// Maps "Player" and "UI", their actions and bindings, and the five control schemes. Every id is unique.
const std::string_view Actions::Description = R"json({
    "version": 1,
    "name": "Actions",
    "maps": [
        {
            "name": "Player",
            "id": "46925872-1670-4ba7-85a0-886ac39e4a82",
            "actions": [
                {"name": "Move", "type": "Value", "id": "0146d7d1-1ec6-445f-aa2f-ce67876657d9", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "Look", "type": "Value", "id": "a976cab6-3885-46a4-a6f5-23342744a741", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "Draw", "type": "Button", "id": "dc8140c2-632a-4fdc-8116-187daeaa8378", "expectedControlType": "", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Attack", "type": "Button", "id": "bd108dba-c026-4575-aec4-b542a61d33bd", "expectedControlType": "", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Trap", "type": "Button", "id": "e72d7365-d424-4940-ae1f-65056571a7fc", "expectedControlType": "", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Jump", "type": "Button", "id": "02c833b3-4f8c-4cee-95bd-914625ab9a80", "expectedControlType": "", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Previous", "type": "Button", "id": "a0b09a02-a297-4150-a56d-4f22380678e1", "expectedControlType": "", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Next", "type": "Button", "id": "b65d5fd7-c4b5-4309-a421-16952f0fcbd1", "expectedControlType": "", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Pointer", "type": "Value", "id": "3eee1d05-7db6-40d0-b4cb-e69d0b06bc3e", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true}
            ],
            "bindings": [
                {"name": "", "id": "7c4a9da9-4b24-4767-a0d8-9e134dfd56eb", "path": "<Gamepad>/leftStick", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Move", "isComposite": false, "isPartOfComposite": false},
                {"name": "WASD", "id": "39311969-0a19-4541-9f36-6017172d47eb", "path": "Dpad", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "id": "77d98625-4b54-4217-8fef-a588121096fb", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "52cfb114-5a7b-4fd1-b50b-4f839e2142be", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "87bc65bf-e8d2-47f9-b478-117c031f68ee", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "0a88deb4-1f83-417a-ad3a-d25717312077", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "Arrows", "id": "9866703f-a3e3-4465-9274-f20faa1810be", "path": "Dpad", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "id": "323c1f82-cdfa-4e4b-8302-cd98d4d4f0a5", "path": "<Keyboard>/upArrow", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "e8de6efc-8ae8-40d6-9790-3fd43b2dc65f", "path": "<Keyboard>/downArrow", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "1b0ad7ea-dcc0-4606-87e5-18f75affb975", "path": "<Keyboard>/leftArrow", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "e1193184-80a5-4f6a-afe0-4676f66192e1", "path": "<Keyboard>/rightArrow", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "", "id": "685d2ea0-d40f-4819-84bc-281f8a0b637d", "path": "<Joystick>/stick", "interactions": "", "processors": "", "groups": "Joystick", "action": "Move", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "b48c6bb6-e840-4416-bf93-9de19782d19e", "path": "<Gamepad>/rightStick", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Look", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "0450ca15-f67f-4108-a102-dd637ee1662a", "path": "<Pointer>/delta", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse;Touch", "action": "Look", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "e6d2f79a-c465-4875-bdb8-14956c45040e", "path": "<Gamepad>/buttonWest", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "b76a307f-adf1-494a-b5f4-4e91d7b22ab4", "path": "<Mouse>/leftButton", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "29625635-8ad4-4477-b90a-eabe465e48ff", "path": "<Touchscreen>/primaryTouch/tap", "interactions": "", "processors": "", "groups": ";Touch", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "ca0eb10f-2c8d-472a-a500-edf50103a268", "path": "<Joystick>/trigger", "interactions": "", "processors": "", "groups": "Joystick", "action": "Attack", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "523ade25-3243-4bf5-890b-5962e1cee503", "path": "<Keyboard>/2", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Next", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "8a591a99-b1ea-4517-bddd-9af8cdb0cfd3", "path": "<Gamepad>/dpad/right", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Next", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "48b5f680-5c93-444c-a72e-6c14aaa4cf38", "path": "<Keyboard>/space", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "a99504fe-1817-4b5b-b2d8-216f1dbf7fce", "path": "<Gamepad>/buttonWest", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "9f1e4be7-0032-473b-9a85-4d733c2a2a0e", "path": "<Keyboard>/1", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Previous", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "1b4ebb67-8399-424c-93f9-3300b3475ad2", "path": "<Gamepad>/dpad/left", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Previous", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "3fdacf61-a40b-43c3-b329-777870e2fcdd", "path": "<Gamepad>/buttonNorth", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Trap", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "62f92ac9-4664-4746-b549-90d51c4e273b", "path": "<Keyboard>/e", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Trap", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "a5a5c004-d214-4f61-b240-38a7792e8272", "path": "<Keyboard>/shift", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Draw", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "3013151e-3f25-4400-b5b8-6d8d6e1fbd72", "path": "<Gamepad>/buttonSouth", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Draw", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "46f2fcfe-b036-49fe-9850-43f09f76c5a5", "path": "<Mouse>/leftButton", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Draw", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "6842f747-42d5-4df8-aedc-0682cf0a97e9", "path": "<Pointer>/position", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Pointer", "isComposite": false, "isPartOfComposite": false}
            ]
        },
        {
            "name": "UI",
            "id": "4be922ff-b511-43f9-9ad1-ff3f9935fd17",
            "actions": [
                {"name": "Navigate", "type": "PassThrough", "id": "daaa53b4-6c17-44e0-983e-c031482e8946", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Submit", "type": "Button", "id": "62a1127b-3833-461f-8f0a-3a0bb63a1cfa", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Cancel", "type": "Button", "id": "b97954dd-6243-4e66-a715-96aa3d0b0f18", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Point", "type": "PassThrough", "id": "1c97b365-91f0-4188-a870-950ea93576c4", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "Click", "type": "PassThrough", "id": "e310776a-6889-439b-90e3-b2ea8be0b508", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "RightClick", "type": "PassThrough", "id": "3cfbca2a-7a5b-46a2-956f-95e18f1c6d57", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "MiddleClick", "type": "PassThrough", "id": "2f913fb0-f511-4ad3-b601-3d6f1711d968", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "ScrollWheel", "type": "PassThrough", "id": "c1ed8a0b-06ae-44d0-922d-e4271cb9ef06", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "TrackedDevicePosition", "type": "PassThrough", "id": "5523bead-4def-4fd9-9687-4516dd7e3770", "expectedControlType": "Vector3", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "TrackedDeviceOrientation", "type": "PassThrough", "id": "84951566-7ca7-43f5-a53d-67a4715b7de5", "expectedControlType": "Quaternion", "processors": "", "interactions": "", "initialStateCheck": false}
            ],
            "bindings": [
                {"name": "Gamepad", "id": "58809a48-3583-4140-94e7-43650c11f8c7", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Navigate", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "id": "bb8734df-2a4b-4e5b-894d-c968f31db87d", "path": "<Gamepad>/leftStick/up", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "up", "id": "af440318-de62-41e4-877e-a48113b9575c", "path": "<Gamepad>/rightStick/up", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "9e589a62-e0bd-4ec1-9034-acd587eeb03f", "path": "<Gamepad>/leftStick/down", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "75a15296-ddf8-4a59-8b0d-a77e600e5189", "path": "<Gamepad>/rightStick/down", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "271589d6-36af-4b8c-908f-e01f42b57f50", "path": "<Gamepad>/leftStick/left", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "60a925ca-5790-49ad-a343-9b95b5e890bf", "path": "<Gamepad>/rightStick/left", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "46462f89-d96a-4c5e-9428-44ad57026492", "path": "<Gamepad>/leftStick/right", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "c0ee9b08-48d2-42d1-a56d-ba77b4dfa9ca", "path": "<Gamepad>/rightStick/right", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "", "id": "78d83370-cd8f-48d8-9455-622f9678aff3", "path": "<Gamepad>/dpad", "interactions": "", "processors": "", "groups": ";Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": false},
                {"name": "Joystick", "id": "78946c78-1557-4758-94d6-b3878f8fdc1d", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Navigate", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "id": "1a5d9e19-5e17-4d67-b833-dab0e261d2ce", "path": "<Joystick>/stick/up", "interactions": "", "processors": "", "groups": "Joystick", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "02e68167-0e58-4f02-90f0-ad084910cf49", "path": "<Joystick>/stick/down", "interactions": "", "processors": "", "groups": "Joystick", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "4968edc5-7817-41c4-99ed-0a4d5e54c416", "path": "<Joystick>/stick/left", "interactions": "", "processors": "", "groups": "Joystick", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "1ab7960b-756e-4187-a25d-8f251c36025e", "path": "<Joystick>/stick/right", "interactions": "", "processors": "", "groups": "Joystick", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "Keyboard", "id": "8004dadb-7178-4129-a89b-8033f6711d47", "path": "2DVector", "interactions": "", "processors": "", "groups": "", "action": "Navigate", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "id": "801f6170-2456-47aa-b7ee-a93c7432875c", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "up", "id": "fc5cf211-09d9-49ee-b41d-0a6744b1150f", "path": "<Keyboard>/upArrow", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "de876cc9-2e8d-4982-ab9f-7a68e7002675", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "5392fea7-8847-48df-b5e3-0fdc47281b70", "path": "<Keyboard>/downArrow", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "294c27bb-c75b-42b3-93b4-74617f0fbd47", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "9e33908c-da2c-46ee-9326-89c8514ddc16", "path": "<Keyboard>/leftArrow", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "9f0212d8-5a08-4631-b1b0-142af8554423", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "e6771b6d-47fd-42e5-85e2-182b0853b607", "path": "<Keyboard>/rightArrow", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Navigate", "isComposite": false, "isPartOfComposite": true},
                {"name": "", "id": "e4ab8217-77a0-4dd9-bc58-d493879bfa6d", "path": "*/{Submit}", "interactions": "", "processors": "", "groups": "Keyboard&Mouse;Gamepad;Touch;Joystick;XR", "action": "Submit", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "3ce7b2de-b8ef-4885-adb4-e1ba6839ffed", "path": "*/{Cancel}", "interactions": "", "processors": "", "groups": "Keyboard&Mouse;Gamepad;Touch;Joystick;XR", "action": "Cancel", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "9bf56e25-5e0b-41df-9adc-b8884bdc6a6c", "path": "<Mouse>/position", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Point", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "5c952415-0dad-42a7-86ed-d6e7beb49842", "path": "<Pen>/position", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "Point", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "928c0cc2-a2db-4c45-ba95-4c41b63c9755", "path": "<Touchscreen>/touch*/position", "interactions": "", "processors": "", "groups": "Touch", "action": "Point", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "4c01f04a-12c2-44f7-b962-0605ba97d81c", "path": "<Mouse>/leftButton", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Click", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "56449eea-a7ee-47e6-8cbd-1a81cc57d6ee", "path": "<Pen>/tip", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "Click", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "10d82b3d-4a53-4e72-91bf-b59998bf1d61", "path": "<Touchscreen>/touch*/press", "interactions": "", "processors": "", "groups": "Touch", "action": "Click", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "d73509ad-a5bb-4a62-ad6d-517dd92ffe2f", "path": "<XRController>/trigger", "interactions": "", "processors": "", "groups": "XR", "action": "Click", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "79e6194f-5585-4304-8505-6ba8e093bc61", "path": "<Mouse>/scroll", "interactions": "", "processors": "", "groups": ";Keyboard&Mouse", "action": "ScrollWheel", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "03faca8f-d76f-49f3-ace8-4fced3dc0a2c", "path": "<Mouse>/rightButton", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "RightClick", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "168574c7-a471-481f-afe1-13c54acec479", "path": "<Mouse>/middleButton", "interactions": "", "processors": "", "groups": "Keyboard&Mouse", "action": "MiddleClick", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "a95f1e90-b427-4519-99c0-76f03f4c4ad0", "path": "<XRController>/devicePosition", "interactions": "", "processors": "", "groups": "XR", "action": "TrackedDevicePosition", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "7696e5b8-c9b4-4c8d-89d7-9c5f07a873ca", "path": "<XRController>/deviceRotation", "interactions": "", "processors": "", "groups": "XR", "action": "TrackedDeviceOrientation", "isComposite": false, "isPartOfComposite": false}
            ]
        }
    ],
    "controlSchemes": [
        {"name": "Keyboard&Mouse", "bindingGroup": "Keyboard&Mouse", "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}, {"devicePath": "<Mouse>", "isOptional": false, "isOR": false}]},
        {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"devicePath": "<Gamepad>", "isOptional": false, "isOR": false}]},
        {"name": "Touch", "bindingGroup": "Touch", "devices": [{"devicePath": "<Touchscreen>", "isOptional": false, "isOR": false}]},
        {"name": "Joystick", "bindingGroup": "Joystick", "devices": [{"devicePath": "<Joystick>", "isOptional": false, "isOR": false}]},
        {"name": "XR", "bindingGroup": "XR", "devices": [{"devicePath": "<XRController>", "isOptional": false, "isOR": false}]}
    ]
})json";

namespace {

// A pointer to a member function of the listener interface that takes the callback context. When
// the member is virtual, a call through the pointer reaches the override in the listener's own
// class, so one table serves all implementations.
template <typename Listener>
using Method = void (Listener::*)(const Actions::CallbackContext&);

// Must keep the order of PlayerActionList, because Subscribe pairs the two by index: entry 2 here
// is OnDraw and entry 2 there is m_Player_Draw. The methods share one signature, so the compiler
// accepts a swapped pair and the events then reach the wrong method.
const Method<Actions::IPlayerActions> kPlayerMethods[] = {
    &Actions::IPlayerActions::OnMove,     &Actions::IPlayerActions::OnLook,   &Actions::IPlayerActions::OnDraw,
    &Actions::IPlayerActions::OnAttack,   &Actions::IPlayerActions::OnTrap,   &Actions::IPlayerActions::OnJump,
    &Actions::IPlayerActions::OnPrevious, &Actions::IPlayerActions::OnNext,   &Actions::IPlayerActions::OnPointer,
};

// Follows the order of UIActionList in the same way: entry 3 is OnPoint for m_UI_Point and entry 9
// is OnTrackedDeviceOrientation for the last action. A new UI action needs an entry at the same
// index in both places.
const Method<Actions::IUIActions> kUIMethods[] = {
    &Actions::IUIActions::OnNavigate,    &Actions::IUIActions::OnSubmit,
    &Actions::IUIActions::OnCancel,      &Actions::IUIActions::OnPoint,
    &Actions::IUIActions::OnClick,       &Actions::IUIActions::OnRightClick,
    &Actions::IUIActions::OnMiddleClick, &Actions::IUIActions::OnScrollWheel,
    &Actions::IUIActions::OnTrackedDevicePosition, &Actions::IUIActions::OnTrackedDeviceOrientation,
};

// Subscribes the listener's method of each action to its started, performed and canceled phases, in that order.
template <typename Listener, size_t N>
std::vector<ListenerId> Subscribe(const std::vector<InputAction*>& actions, Listener* instance,
                                  const Method<Listener> (&methods)[N]) {
    // One flat list holds the ids of all actions, three per action. The id for action i and phase
    // p (0 started, 1 performed, 2 canceled) is at 3 * i + p, which is how Unsubscribe finds it
    // again.
    std::vector<ListenerId> ids;
    // N comes from the method table, not from the action list, so `actions` must hold at least N
    // pointers, none of them null.
    for (size_t i = 0; i < N; ++i) {
        // Captures the listener pointer and a copy of this action's method pointer, so the
        // callback does not depend on `i` or on the action list after Subscribe returns. The
        // listener is not owned: it has to stay alive until it is removed or the actions are gone.
        // The same method receives the three phases, with only the context to tell them apart.
        auto call = [instance, method = methods[i]](const Actions::CallbackContext& c) { (instance->*method)(c); };
        // The order of these three additions is a contract with Unsubscribe. Reordering them here
        // alone would make it hand an id to a phase that did not issue it.
        ids.push_back(actions[i]->started.Add(call));
        ids.push_back(actions[i]->performed.Add(call));
        ids.push_back(actions[i]->canceled.Add(call));
    }
    // Holds 3 * N ids: 27 for the nine player actions and 30 for the ten UI actions.
    return ids;
}

// The listener lists and their subscriptions move together; these keep them so.
template <typename Listener>
void Add(std::vector<Listener*>& list, std::vector<std::vector<ListenerId>>& subscriptions,
         std::vector<ListenerId> ids, Listener* instance) {
    // Does not look for null or duplicates; both AddCallbacks methods do that before they come
    // here. The two vectors must have the same length on entry, or the new listener and its ids
    // land at different indexes.
    list.push_back(instance);
    // The ids were taken by value and are moved on, so the stored entry becomes their one holder.
    // RemoveCallbacks later moves them out again.
    subscriptions.push_back(std::move(ids));
}

}  // namespace

// Delegates to the constructor below with the built-in JSON, so the default input map passes the
// same checks as one supplied by a caller and can fail with the same exceptions.
Actions::Actions() : Actions(Description) {}

// Throws instead of leaving a half-filled object: when it returns, both maps and all nineteen
// action pointers are set. Callers that prefer an error value use Create. The control schemes are
// not looked up here, so a description that lacks one still constructs and is noticed at the first
// request for that scheme.
Actions::Actions(std::string_view description) {
    auto asset = engine::InputActionAsset::FromJson(description, "Actions");
    // Text that cannot be turned into an asset ends construction here, with the parser's message
    // carried in the exception. No member has been given a map or an action yet.
    if (!asset) throw engine::InputDescriptionError(asset.ErrorMessage());
    // The asset has to be stored before the look-ups, because the raw pointers found below refer
    // to objects inside it and are used for as long as this member keeps it.
    _asset = std::move(asset.Value());
    // Every look-up fails loudly: a description without one of these is not this game's input map.
    m_Player = _asset->FindActionMap("Player", true);
    // Searches one given map, so an action of the same name in the other map does not count. A
    // description whose "Player" map has no "Trap" fails with "Cannot find action 'Trap' in map
    // 'Player'", which names both the action and the place to mend in the JSON.
    auto find = [](engine::InputActionMap* map, std::string_view name) {
        InputAction* action = map->FindAction(name);
        // A null must not get past this point: the views dereference the stored pointers without a
        // test, and Subscribe does the same with the lists made from them.
        if (!action) {
            throw engine::InputNotFoundError("Cannot find action '" + std::string(name) + "' in map '" +
                                             map->name() + "'");
        }
        return action;
    };
    // The strings are the link to the JSON: renaming an action there without changing it here
    // makes construction throw. The bindings can change freely, since they are not consulted here.
    m_Player_Move = find(m_Player, "Move");
    m_Player_Look = find(m_Player, "Look");
    m_Player_Draw = find(m_Player, "Draw");
    m_Player_Attack = find(m_Player, "Attack");
    m_Player_Trap = find(m_Player, "Trap");
    m_Player_Jump = find(m_Player, "Jump");
    m_Player_Previous = find(m_Player, "Previous");
    m_Player_Next = find(m_Player, "Next");
    m_Player_Pointer = find(m_Player, "Pointer");
    // Looked up after the player's actions, so when a description has faults in both maps, the one
    // in "Player" is reported. "Point" below belongs to this map and is a different action from
    // the player's "Pointer".
    m_UI = _asset->FindActionMap("UI", true);
    m_UI_Navigate = find(m_UI, "Navigate");
    m_UI_Submit = find(m_UI, "Submit");
    m_UI_Cancel = find(m_UI, "Cancel");
    m_UI_Point = find(m_UI, "Point");
    m_UI_Click = find(m_UI, "Click");
    m_UI_RightClick = find(m_UI, "RightClick");
    m_UI_MiddleClick = find(m_UI, "MiddleClick");
    m_UI_ScrollWheel = find(m_UI, "ScrollWheel");
    m_UI_TrackedDevicePosition = find(m_UI, "TrackedDevicePosition");
    m_UI_TrackedDeviceOrientation = find(m_UI, "TrackedDeviceOrientation");
}

// The non-throwing way in for a description that may be wrong: the constructor's exceptions are
// turned into the error side of the result, and on success the caller owns the new object.
engine::Result<std::unique_ptr<Actions>> Actions::Create(std::string_view description) {
    try {
        // When the constructor throws, make_unique frees the memory and the members already built
        // are destroyed, so a failed attempt leaves nothing behind.
        return std::make_unique<Actions>(description);
    } catch (const std::runtime_error& e) {
        // Only exceptions derived from std::runtime_error are turned into an error value. Others,
        // such as std::bad_alloc, still travel to the caller.
        return engine::Error{e.what()};
    }
}

// Does not go through Dispose: the members clean up after themselves. The listeners are held as
// plain pointers, so they are not deleted here.
Actions::~Actions() = default;

// Ends the input early while this object lives on. The view accessors, AddCallbacks and the scheme
// getters need the asset, so they belong before this call; a registered listener can still be
// removed afterwards. A second call changes nothing.
void Actions::Dispose() {
    // The map and action pointers refer into the asset and dangle from here until they are cleared
    // below, so nothing may read them in between.
    _asset.reset();
    m_Player = m_UI = nullptr;
    // Goes over the addresses of the fields, so that the assignment clears the members and not
    // copies of them. A newly added action field must be listed here too, or it keeps pointing at
    // a destroyed action.
    for (InputAction** field :
         {&m_Player_Move, &m_Player_Look, &m_Player_Draw, &m_Player_Attack, &m_Player_Trap, &m_Player_Jump,
          &m_Player_Previous, &m_Player_Next, &m_Player_Pointer, &m_UI_Navigate, &m_UI_Submit, &m_UI_Cancel,
          &m_UI_Point, &m_UI_Click, &m_UI_RightClick, &m_UI_MiddleClick, &m_UI_ScrollWheel,
          &m_UI_TrackedDevicePosition, &m_UI_TrackedDeviceOrientation})
        *field = nullptr;
    // The subscriptions died with the actions.
    _playerSubscriptions.assign(_playerSubscriptions.size(), {});
    // Each listener keeps its place with an empty id list, so the indexes still match the listener
    // list. With two listeners, two lists of 30 ids become two empty ones. A later RemoveCallbacks
    // then finds its entry, and Unsubscribe returns at once on the empty list.
    _uiSubscriptions.assign(_uiSubscriptions.size(), {});
}

// Fixes the index of each player action for both Subscribe and Unsubscribe; kPlayerMethods has to
// follow it. The vector is built anew on each call from the current fields, so after Dispose it
// holds nine nulls.
std::vector<InputAction*> Actions::PlayerActionList() const {
    return {m_Player_Move, m_Player_Look,     m_Player_Draw, m_Player_Attack, m_Player_Trap,
            m_Player_Jump, m_Player_Previous, m_Player_Next, m_Player_Pointer};
}

// The same contract for the UI map, with kUIMethods as its partner. Changing the order while
// listeners are registered would also break their removal, because the stored ids are read by
// position.
std::vector<InputAction*> Actions::UIActionList() const {
    return {m_UI_Navigate,  m_UI_Submit,      m_UI_Cancel,      m_UI_Point,
            m_UI_Click,     m_UI_RightClick,  m_UI_MiddleClick, m_UI_ScrollWheel,
            m_UI_TrackedDevicePosition, m_UI_TrackedDeviceOrientation};
}

// The reverse of Subscribe for one listener. `actions` must be the list the ids were made from:
// ten UI actions with a player listener's 27 ids would read as far as ids[29], past the end.
void Actions::Unsubscribe(const std::vector<InputAction*>& actions, const std::vector<ListenerId>& ids) {
    // Without an asset the actions are gone and the pointers in `actions` are null, so this has to
    // return before the loop touches them. An empty id list means that the listener has nothing
    // left to take back.
    if (!_asset || ids.empty()) return;
    for (size_t i = 0; i < actions.size(); ++i) {
        // Reads the ids in the order Subscribe stored them. For Trap, index 4 in the player list,
        // these are ids[12] for started, ids[13] for performed and ids[14] for canceled.
        actions[i]->started.Remove(ids[3 * i]);
        actions[i]->performed.Remove(ids[3 * i + 1]);
        actions[i]->canceled.Remove(ids[3 * i + 2]);
    }
}

// Shared by the five scheme getters. `index` is a reference to the getter's own cache member, so
// the search by name is done on the first request and its result is reused afterwards. The asset
// must still be there, even when the index is already cached.
const engine::InputControlScheme& Actions::Scheme(int32_t& index, std::string_view name) {
    // -1 stands for "not looked up yet". A search that itself gives -1 therefore leaves the cache
    // unset, and the next request would search again.
    if (index == -1) index = _asset->FindControlSchemeIndex(name);
    // Catches a description that has no scheme of this name. The built-in one defines all five, so
    // this concerns descriptions passed in by a caller.
    ENGINE_ASSERT(index >= 0);
    // The cached value is a position in this list, so it stays right only while the schemes are
    // neither reordered nor removed.
    return _asset->controlSchemes()[index];
}

// The name must equal the scheme's "name" in the JSON, including the ampersand. Each getter passes
// a cache member of its own; sharing one between two getters would make the second return the
// first one's scheme.
const engine::InputControlScheme& Actions::KeyboardMouseScheme() {
    return Scheme(m_KeyboardMouseSchemeIndex, "Keyboard&Mouse");
}
const engine::InputControlScheme& Actions::GamepadScheme() { return Scheme(m_GamepadSchemeIndex, "Gamepad"); }
const engine::InputControlScheme& Actions::TouchScheme() { return Scheme(m_TouchSchemeIndex, "Touch"); }
const engine::InputControlScheme& Actions::JoystickScheme() { return Scheme(m_JoystickSchemeIndex, "Joystick"); }
const engine::InputControlScheme& Actions::XRScheme() { return Scheme(m_XRSchemeIndex, "XR"); }

// Player view

InputAction& Actions::PlayerActions::Move() const { return *m_Wrapper->m_Player_Move; }
// These accessors dereference pointers that the constructor has checked, so they make no test of
// their own and need an asset that has not been disposed. The reference is to the asset's own
// action: changes made through it are seen by everyone who uses this Actions object.
InputAction& Actions::PlayerActions::Look() const { return *m_Wrapper->m_Player_Look; }
InputAction& Actions::PlayerActions::Draw() const { return *m_Wrapper->m_Player_Draw; }
InputAction& Actions::PlayerActions::Attack() const { return *m_Wrapper->m_Player_Attack; }
InputAction& Actions::PlayerActions::Trap() const { return *m_Wrapper->m_Player_Trap; }
InputAction& Actions::PlayerActions::Jump() const { return *m_Wrapper->m_Player_Jump; }
InputAction& Actions::PlayerActions::Previous() const { return *m_Wrapper->m_Player_Previous; }
InputAction& Actions::PlayerActions::Next() const { return *m_Wrapper->m_Player_Next; }
InputAction& Actions::PlayerActions::Pointer() const { return *m_Wrapper->m_Player_Pointer; }
// Gives the whole map, for work on the player's actions as a group. It is subject to the same
// lifetime as the single actions.
engine::InputActionMap& Actions::PlayerActions::Get() const { return *m_Wrapper->m_Player; }

// Const because the view itself does not change: the listener and its ids are stored in the
// wrapper. Views of the same wrapper therefore see the same listeners.
void Actions::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
    auto& list = m_Wrapper->m_PlayerActionsCallbackInterfaces;
    // Null is ignored, and so is a listener that is already registered. A second registration
    // would deliver each event to it twice, and one RemoveCallbacks would then undo only the
    // first.
    if (!instance || std::find(list.begin(), list.end(), instance) != list.end()) return;
    // The subscriptions are made while the arguments are evaluated, before Add stores anything, so
    // the list entry and its ids go in together.
    Add(list, m_Wrapper->_playerSubscriptions, Subscribe(m_Wrapper->PlayerActionList(), instance, kPlayerMethods),
        instance);
}

// Undoes one AddCallbacks. A listener that is not registered is ignored, and so is null, which
// AddCallbacks does not let into the list.
void Actions::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
    auto& list = m_Wrapper->m_PlayerActionsCallbackInterfaces;
    auto it = std::find(list.begin(), list.end(), instance);
    if (it == list.end()) return;
    // Taken before the erase, which invalidates the iterator. The index is also what leads to the
    // matching id list.
    size_t i = static_cast<size_t>(it - list.begin());
    // Moved out before the entry is erased below, since the ids are still needed for the
    // unsubscribing at the end.
    std::vector<ListenerId> ids = std::move(m_Wrapper->_playerSubscriptions[i]);
    list.erase(it);
    // Erasing at the same index in both vectors keeps them in step. With three listeners, removing
    // index 1 moves the third from 2 to 1 in both lists; skipping this line would leave it paired
    // with the removed listener's ids.
    m_Wrapper->_playerSubscriptions.erase(m_Wrapper->_playerSubscriptions.begin() + static_cast<std::ptrdiff_t>(i));
    m_Wrapper->Unsubscribe(m_Wrapper->PlayerActionList(), ids);
}

// Makes `instance` the sole player listener, replacing those registered before. Passing null just
// removes them all, because AddCallbacks ignores it.
void Actions::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    for (auto& ids : m_Wrapper->_playerSubscriptions) m_Wrapper->Unsubscribe(m_Wrapper->PlayerActionList(), ids);
    // Has to come before AddCallbacks. If `instance` was already registered and still listed, it
    // would be taken for a duplicate and stay without subscriptions, as the loop above has just
    // removed them.
    m_Wrapper->m_PlayerActionsCallbackInterfaces.clear();
    m_Wrapper->_playerSubscriptions.clear();
    AddCallbacks(instance);
}

// UI view

InputAction& Actions::UIActions::Navigate() const { return *m_Wrapper->m_UI_Navigate; }
// The UI accessors work on the pointers found in the "UI" map, under the same condition that the
// asset is still held.
InputAction& Actions::UIActions::Submit() const { return *m_Wrapper->m_UI_Submit; }
InputAction& Actions::UIActions::Cancel() const { return *m_Wrapper->m_UI_Cancel; }
InputAction& Actions::UIActions::Point() const { return *m_Wrapper->m_UI_Point; }
InputAction& Actions::UIActions::Click() const { return *m_Wrapper->m_UI_Click; }
InputAction& Actions::UIActions::RightClick() const { return *m_Wrapper->m_UI_RightClick; }
InputAction& Actions::UIActions::MiddleClick() const { return *m_Wrapper->m_UI_MiddleClick; }
InputAction& Actions::UIActions::ScrollWheel() const { return *m_Wrapper->m_UI_ScrollWheel; }
InputAction& Actions::UIActions::TrackedDevicePosition() const { return *m_Wrapper->m_UI_TrackedDevicePosition; }
InputAction& Actions::UIActions::TrackedDeviceOrientation() const {
    return *m_Wrapper->m_UI_TrackedDeviceOrientation;
}
engine::InputActionMap& Actions::UIActions::Get() const { return *m_Wrapper->m_UI; }

// Registers in the UI lists, which are separate from the player's. One object that implements both
// interfaces can be added to both views and is removed from each on its own.
void Actions::UIActions::AddCallbacks(IUIActions* instance) const {
    auto& list = m_Wrapper->m_UIActionsCallbackInterfaces;
    // The comparison is by address, so two different objects of the same class count as two
    // listeners and both receive the events.
    if (!instance || std::find(list.begin(), list.end(), instance) != list.end()) return;
    // UIActionList and kUIMethods must be used together here. Subscribe takes its count from the
    // table, ten, and would read past the end of the nine-entry player list.
    Add(list, m_Wrapper->_uiSubscriptions, Subscribe(m_Wrapper->UIActionList(), instance, kUIMethods), instance);
}

// Removes the listener from the UI map and leaves its player registration, if it has one,
// untouched.
void Actions::UIActions::RemoveCallbacks(IUIActions* instance) const {
    auto& list = m_Wrapper->m_UIActionsCallbackInterfaces;
    auto it = std::find(list.begin(), list.end(), instance);
    if (it == list.end()) return;
    size_t i = static_cast<size_t>(it - list.begin());
    // Leaves an empty list at index i for a moment; the erase below then removes that slot, so the
    // listeners after it keep their own ids.
    std::vector<ListenerId> ids = std::move(m_Wrapper->_uiSubscriptions[i]);
    list.erase(it);
    m_Wrapper->_uiSubscriptions.erase(m_Wrapper->_uiSubscriptions.begin() + static_cast<std::ptrdiff_t>(i));
    // Done last, from the local copy of the ids, when both lists are already consistent again.
    // After Dispose the copy is empty and this does nothing.
    m_Wrapper->Unsubscribe(m_Wrapper->UIActionList(), ids);
}

// Replaces the UI listeners and does not affect the player's. The old ids are used before the
// lists are cleared, since without them the subscriptions could no longer be taken back and the
// old listeners would go on being called.
void Actions::UIActions::SetCallbacks(IUIActions* instance) const {
    for (auto& ids : m_Wrapper->_uiSubscriptions) m_Wrapper->Unsubscribe(m_Wrapper->UIActionList(), ids);
    m_Wrapper->m_UIActionsCallbackInterfaces.clear();
    m_Wrapper->_uiSubscriptions.clear();
    // Runs on empty lists, so a non-null listener is subscribed afresh and gets index 0.
    AddCallbacks(instance);
}
