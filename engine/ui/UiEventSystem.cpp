/*
 * Turns the pointer state read from the input devices into down, drag and up calls on scene
 * objects. BeginFrame feeds each mouse and touch to ProcessPointer, which compares it with the
 * state kept under that pointer id and runs Press, Move or Release. Press picks the objects that
 * receive the later drags and the release, so these stay bound to them wherever the pointer goes.
 * The input system calls back into IsPressTaken through the claimer set by ClaimPressesOf, which
 * relies on the same raycast and handler search as Press.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {
UiEventSystem*& CurrentSlot() {
    static UiEventSystem* current = nullptr;
    return current;
}

template <typename T>
bool HasHandler(GameObject& object) {
    for (auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return true;
    return false;
}

// Every handler on the object receives the event, as each component may want it.
template <typename T, typename F>
void Execute(GameObject* object, F&& call) {
    if (!object) return;
    // Collected before the first call, so a handler that adds a component does not disturb the
    // loop over components().
    std::vector<T*> handlers;
    for (auto& c : object->components())
        if (auto* h = dynamic_cast<T*>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
    for (T* h : handlers) call(*h);
}

constexpr int kTouchSlots = 10;
}  // namespace

template <typename T>
GameObject* FindEventHandler(GameObject* object) {
    // Starts at the object itself and climbs to the root, so a press on a button's caption reaches
    // the button above it in the tree.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (HasHandler<T>(t->gameObject())) return &t->gameObject();
    return nullptr;
}
// The template's body lives in this file, so each handler type used from other files needs an
// instantiation here, or linking fails.
template GameObject* FindEventHandler<IPointerDownHandler>(GameObject*);
template GameObject* FindEventHandler<IPointerUpHandler>(GameObject*);
template GameObject* FindEventHandler<IDragHandler>(GameObject*);

UiEventSystem::UiEventSystem() : _previous(CurrentSlot()) {
    CurrentSlot() = this;
    ClaimPressesOf(InputSystem::Current());
}
UiEventSystem::~UiEventSystem() {
    // The claimer captures `this` and must not outlive it. The kept pointer is used only while it
    // still equals the current input system.
    if (_claiming && InputSystem::Current() == _claiming) _claiming->SetPressClaimer(nullptr);
    if (CurrentSlot() == this) CurrentSlot() = _previous;
}

void UiEventSystem::ClaimPressesOf(InputSystem* input) {
    // BeginFrame calls this every frame; the claimer is set again only when the input system has
    // changed.
    if (!input || input == _claiming) return;
    _claiming = input;
    input->SetPressClaimer([this](Vector2 position) { return IsPressTaken(position); });
}
UiEventSystem* UiEventSystem::Current() { return CurrentSlot(); }

void UiEventSystem::RaycastAll(Vector2 position, std::vector<GameObject*>& out) const {
    out.clear();
    std::vector<Canvas*> canvases;
    CollectCanvases(canvases);
    for (Canvas* canvas : canvases) {
        ForEachGraphic(*canvas, [&](UiGraphic& graphic) {
            if (!graphic.raycastTarget()) return;
            RectTransform* layout = graphic.rectTransform();
            if (!layout || !layout->ScreenRect().Contains(position)) return;
            if (!CanvasGroup::ReceivesRaycasts(graphic.gameObject())) return;
            GameObject* object = &graphic.gameObject();
            // Several graphics on one object, visited in a row, count as one hit: drawing order A,
            // B, B, C comes out as C, B, A after the reversal.
            if (out.empty() || out.back() != object) out.push_back(object);
        });
    }
    // Drawn last is on top.
    std::reverse(out.begin(), out.end());
}

bool UiEventSystem::IsPointerOverUi(Vector2 position) const {
    std::vector<GameObject*> hits;
    RaycastAll(position, hits);
    return !hits.empty();
}

bool UiEventSystem::IsPressTaken(Vector2 position) const {
    std::vector<GameObject*> hits;
    RaycastAll(position, hits);
    // Only the topmost object and its ancestors are asked, so a raycast target drawn over a button
    // covers it even when it handles nothing itself.
    return !hits.empty() && FindEventHandler<IPointerDownHandler>(hits.front());
}

void UiEventSystem::Press(Pointer& p, Vector2 position) {
    PointerEventData& d = p.data;
    d.position = d.pressPosition = position;
    d.delta = Vector2(0.0f);
    RaycastAll(position, d.hovered);
    GameObject* top = d.hovered.empty() ? nullptr : d.hovered.front();
    // Press and drag are searched separately and may land on different objects, such as a button
    // inside a draggable panel. Both are stored before OnPointerDown runs, so the handler can read
    // them.
    d.pointerPress.Reset(FindEventHandler<IPointerDownHandler>(top));
    d.pointerDrag.Reset(FindEventHandler<IDragHandler>(top));
    p.pressed = true;
    Execute<IPointerDownHandler>(d.pointerPress.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void UiEventSystem::Move(Pointer& p, Vector2 position) {
    PointerEventData& d = p.data;
    // A held pointer that stays still sends no OnDrag.
    if (position == d.position) return;
    d.delta = position - d.position;
    d.position = position;
    RaycastAll(position, d.hovered);
    Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void UiEventSystem::Release(Pointer& p, Vector2 position) {
    PointerEventData& d = p.data;
    // Movement in the releasing frame sends no OnDrag; it reaches OnPointerUp as the delta.
    d.delta = position - d.position;
    d.position = position;
    RaycastAll(position, d.hovered);
    p.pressed = false;
    // The release goes to what took the press (or, with no down handler, to an up handler under the press).
    GameObject* target = d.pointerPress.Get();
    Execute<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Reset after the call, so OnPointerUp still sees which objects were pressed and dragged.
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
}

void UiEventSystem::ProcessPointer(int pointerId, Vector2 position, bool pressed) {
    // Creates the pointer unpressed on first use. Map references survive insertions, so `p` stays
    // valid if a handler feeds in another pointer id.
    Pointer& p = _pointers[pointerId];
    p.data.pointerId = pointerId;
    // Readings of up, down, down, up give a stored position, Press, Move and Release.
    if (pressed && !p.pressed) Press(p, position);
    else if (pressed && p.pressed) Move(p, position);
    else if (!pressed && p.pressed) Release(p, position);
    else p.data.position = position;
}

void UiEventSystem::BeginFrame() {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    ClaimPressesOf(input);
    static const auto kTouchPaths = [] {
        std::array<std::pair<std::string, std::string>, kTouchSlots> paths;
        for (int i = 0; i < kTouchSlots; ++i)
            paths[i] = {"touch" + std::to_string(i) + "/position", "touch" + std::to_string(i) + "/press"};
        return paths;
    }();
    // Each mouse is its own pointer (-1, -2, ...: a replayed virtual mouse beside the real one).
    int mouseId = -1;
    for (auto& device : input->devices()) {
        const DeviceLayout& layout = device->layout();
        if (layout.IsA("Mouse")) {
            int position = device->FindControl("position"), button = device->FindControl("leftButton");
            // A mouse without these controls is skipped before `mouseId--`, so it uses up no id.
            if (position < 0 || button < 0) continue;
            ProcessPointer(mouseId--, device->ReadValue(position).As<Vector2>(), device->ReadValue(button).As<bool>());
        } else if (layout.IsA("Touchscreen")) {
            // The slot number is the pointer id, so touches take 0 to 9 and never meet the
            // negative mouse ids.
            for (int i = 0; i < kTouchSlots; ++i) {
                int position = device->FindControl(kTouchPaths[i].first);
                int press = device->FindControl(kTouchPaths[i].second);
                if (position < 0 || press < 0) continue;
                ProcessPointer(i, device->ReadValue(position).As<Vector2>(), device->ReadValue(press).As<bool>());
            }
        }
    }
}

}  // namespace engine
