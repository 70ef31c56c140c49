/*
 * Records an object tree as flat arrays of objects, components, field values and texts, then makes
 * trees from them in two ways: Remake resets a retired tree in place, Build creates a new one.
 * Recording runs each component's Describe with a FieldRecorder; both makers run the same Describe
 * with a FieldApplier, which takes the values back in the order they were written. Depth-first
 * order ties the arrays, the reference indices and the lookup tables together. Remake and Build
 * are const but fill shared scratch tables, so one call on a recipe must end before the next
 * begins. Both leave the root inactive for the caller to wake.
 */
#include "engine/scene/TreeRecipe.h"

#include <algorithm>
#include <cstring>

#include "engine/scene/EventList.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

using Value = TreeRecipe::Value;

/// Reads one component's fields into values, in declaration order; references inside the tree become indices
/// into its table (objects, transforms and components in build order).
class FieldRecorder final : public FieldVisitor {
public:
    FieldRecorder(std::vector<Value>& values, const std::vector<const Object*>& table,
                  std::vector<std::string>& texts, uint32_t& textCount, bool outsideAllowed)
        : _values(values), _table(table), _texts(texts), _textCount(textCount), _outsideAllowed(outsideAllowed) {}

    // Turning false does not stop the visit; RecordObject tests it once Describe returns and gives
    // up on the whole tree.
    bool supported = true;

    /// Keeps a copy of `text` in the recipe's texts, reusing the room of an earlier recording.
    static uint32_t Keep(std::vector<std::string>& texts, uint32_t& count, std::string_view text) {
        if (count == texts.size()) texts.emplace_back();
        texts[count].assign(text);
        return count++;
    }

    void Field(std::string_view, bool& value) override { Push(Value::Bool).integer = value ? 1 : 0; }
    void Field(std::string_view, int& value) override { Push(Value::Int).integer = value; }
    void Field(std::string_view, float& value) override { Push(Value::Float).numbers[0] = value; }
    void Field(std::string_view, std::string& value) override { Push(Value::Text).text = KeepText(value); }
    void Field(std::string_view, Vector2& value) override { Numbers(Value::Vec2, value.x, value.y); }
    void Field(std::string_view, Vector3& value) override { Numbers(Value::Vec3, value.x, value.y, value.z); }
    void Field(std::string_view, Color& value) override { Numbers(Value::Colour, value.r, value.g, value.b, value.a); }
    void Field(std::string_view, Rect& value) override {
        Numbers(Value::Box, value.xMin, value.yMin, value.width, value.height);
    }
    void RefField(std::string_view, RefSlot& slot) override {
        Value& v = Push(Value::Reference);
        auto inTree = std::find(_table.begin(), _table.end(), slot.current);
        if (slot.current && inTree != _table.end()) {
            // For a root with one component and a child, the table is root 0, its transform 1, the
            // component 2, the child 3, the child's transform 4; a reference to that last one is
            // stored as 4.
            v.treeIndex = static_cast<int>(inTree - _table.begin());
        } else {
            // A template points only inside itself; an object outside would be gone by a later remake.
            if (slot.current && !_outsideAllowed) supported = false;
            // Null and permitted outside references keep the pointer itself and leave `treeIndex`
            // alone; the applier tells the two forms apart by `treeIndex >= 0`.
            v.object = slot.current;
        }
    }
    void TemplateField(std::string_view, TemplateSlot& slot) override {
        Value& v = Push(Value::Template);
        v.asset = *slot.asset;
        v.text = KeepText(*slot.name);
    }
    void EventField(std::string_view, EventListBase& events) override {
        // Listeners named by data would have to be bound again, which allocates: such trees are built anew.
        if (events.GetPersistentEventCount() > 0) supported = false;
    }
    void ListField(std::string_view, ListSlot& slot) override {
        size_t count = slot.size(slot.list);
        // The count goes ahead of the elements, so a list of three ints takes four values: List
        // with 3, then three Ints. The applier can then resize before it reads.
        Push(Value::List).treeIndex = static_cast<int>(count);
        for (size_t i = 0; i < count; ++i) slot.visit(slot.list, i, *this);
    }
    // The markers make a changed struct boundary show up as a mismatch even where the plain fields
    // around it are of the same kinds.
    void BeginStruct(std::string_view) override { Push(Value::Begin); }
    void EndStruct() override { Push(Value::End); }

private:
    uint32_t KeepText(std::string_view text) { return Keep(_texts, _textCount, text); }
    // The returned reference lives until the next Push, which may move the vector; finish writing
    // to it before visiting anything nested. KeepText is fine in between, as it grows another
    // vector.
    Value& Push(Value::Kind kind) {
        _values.push_back({});
        _values.back().kind = kind;
        return _values.back();
    }
    void Numbers(Value::Kind kind, float a, float b, float c = 0, float d = 0) {
        Value& v = Push(kind);
        v.numbers[0] = a;
        v.numbers[1] = b;
        v.numbers[2] = c;
        v.numbers[3] = d;
    }

    std::vector<Value>& _values;
    const std::vector<const Object*>& _table;
    std::vector<std::string>& _texts;
    uint32_t& _textCount;
    bool _outsideAllowed;
};

/// Writes recorded values into a component of the same type, assigning in place (strings and lists keep their
/// room); `matched` turns false at the first value of another kind than the component declares.
class FieldApplier final : public FieldVisitor {
public:
    FieldApplier(const Value* values, size_t count, const std::vector<std::string>& texts,
                 const std::vector<Object*>& table)
        : _values(values), _count(count), _texts(texts), _table(table) {}

    bool matched = true;

    void Field(std::string_view, bool& value) override {
        if (const Value* v = Next(Value::Bool)) value = v->integer != 0;
    }
    void Field(std::string_view, int& value) override {
        if (const Value* v = Next(Value::Int)) value = v->integer;
    }
    void Field(std::string_view, float& value) override {
        if (const Value* v = Next(Value::Float)) value = v->numbers[0];
    }
    void Field(std::string_view, std::string& value) override {
        if (const Value* v = Next(Value::Text)) value.assign(_texts[v->text]);
    }
    void Field(std::string_view, Vector2& value) override {
        if (const Value* v = Next(Value::Vec2)) value = {v->numbers[0], v->numbers[1]};
    }
    void Field(std::string_view, Vector3& value) override {
        if (const Value* v = Next(Value::Vec3)) value = {v->numbers[0], v->numbers[1], v->numbers[2]};
    }
    void Field(std::string_view, Color& value) override {
        if (const Value* v = Next(Value::Colour)) value = {v->numbers[0], v->numbers[1], v->numbers[2], v->numbers[3]};
    }
    void Field(std::string_view, Rect& value) override {
        if (const Value* v = Next(Value::Box)) value = {v->numbers[0], v->numbers[1], v->numbers[2], v->numbers[3]};
    }
    void RefField(std::string_view, RefSlot& slot) override {
        const Value* v = Next(Value::Reference);
        if (!v) return;
        // An index picks this tree's own counterpart of the recorded target, so a remade tree
        // points into itself and not into the one it was recorded from.
        Object* target = v->treeIndex >= 0 ? _table[static_cast<size_t>(v->treeIndex)] : v->object;
        // A target the slot refuses counts as a mismatch, just like a value of the wrong kind.
        if (!slot.assign(slot.ref, target)) matched = false;
    }
    void TemplateField(std::string_view, TemplateSlot& slot) override {
        const Value* v = Next(Value::Template);
        if (!v) return;
        *slot.asset = v->asset;
        slot.name->assign(_texts[v->text]);
    }
    // The recorder pushes no value for an event, so none may be taken here or all later values
    // would shift by one.
    void EventField(std::string_view, EventListBase&) override {}
    void ListField(std::string_view, ListSlot& slot) override {
        const Value* v = Next(Value::List);
        if (!v) return;
        auto count = static_cast<size_t>(v->treeIndex);
        // Resized before the visits so that the elements to write into exist; the loop stops at
        // the first mismatch.
        slot.resize(slot.list, count);
        for (size_t i = 0; i < count && matched; ++i) slot.visit(slot.list, i, *this);
    }
    void BeginStruct(std::string_view) override { Next(Value::Begin); }
    void EndStruct() override { Next(Value::End); }

    // Catches a component that declares fewer fields than it did: with three values recorded and
    // two asked for, `matched` is still true but `_at` is 2 and not 3.
    bool Exhausted() const { return _at == _count; }

private:
    const Value* Next(Value::Kind kind) {
        // A mismatch is final: `_at` stops moving and later fields get null, so they keep what
        // they hold and take no value meant for another field.
        if (!matched || _at >= _count || _values[_at].kind != kind) {
            matched = false;
            return nullptr;
        }
        return &_values[_at++];
    }

    const Value* _values;
    size_t _count;
    size_t _at = 0;
    const std::vector<std::string>& _texts;
    const std::vector<Object*>& _table;
};

/// Every object of the tree in build order: the object, its transform, its other components, then its
/// children the same way.
void CollectTable(const GameObject& object, std::vector<const Object*>& table) {
    // Remake and Build fill `_table` in this same order. Changing it in one place alone would make
    // the recorded indices resolve to the wrong objects.
    table.push_back(&object);
    for (auto& c : object.components()) table.push_back(c.get());  // the transform comes first
    for (int i = 0; i < object.transform().childCount(); ++i)
        CollectTable(object.transform().GetChild(i)->gameObject(), table);
}

}  // namespace

bool TreeRecipe::Record(const GameObject& root, bool outsideReferences) {
    _objects.clear();
    _components.clear();
    _values.clear();
    // `_texts` itself is not cleared: resetting the count lets Keep overwrite the old strings and
    // reuse their memory.
    _textCount = 0;
    _outsideReferences = outsideReferences;
    _recordTable.clear();
    // The factories run parallel to `_components`, so a new recording makes the old list and the
    // remembered failure void.
    _factories.clear();
    _factoriesMissing = false;
    // The whole table has to exist before any field is read, because a component may refer to an
    // object further down the tree.
    CollectTable(root, _recordTable);
    // A failure can leave the arrays half filled; `_recorded` is what keeps Remake and Build from
    // using them.
    _recorded = RecordObject(root);
    return _recorded;
}

bool TreeRecipe::RecordObject(const GameObject& object) {
    ObjectRecord record;
    record.name = FieldRecorder::Keep(_texts, _textCount, object.name());
    record.tag = FieldRecorder::Keep(_texts, _textCount, object.tag());
    record.active = object.activeSelf();
    const Transform& t = object.transform();
    record.position = t.localPosition();
    record.rotation = t.localRotation();
    record.scale = t.localScale();
    record.firstComponent = static_cast<uint32_t>(_components.size());
    record.childCount = static_cast<uint32_t>(t.childCount());
    // The record goes in ahead of its children to keep depth-first order, but its component count
    // is not known yet; the index lets it be filled in below.
    size_t self = _objects.size();
    _objects.push_back(record);

    for (auto& owned : object.components()) {
        Component& c = *owned;
        // The transform's pose is already in the object record, so `componentCount` leaves it out.
        // That is why other code here adds 1 when it indexes or sizes an object's component list.
        if (&c == &t) continue;
        // The same two conditions Scene::CanRetire sets before a tree may be kept.
        if (!c.CanBeRemade() || c.RunningRoutineCount() > 0) return false;
        ComponentRecord component;
        component.type = c.TypeName();
        component.enabled = c.enabled();
        component.firstValue = static_cast<uint32_t>(_values.size());
        FieldRecorder recorder(_values, _recordTable, _texts, _textCount, _outsideReferences);
        // Describe reads and writes through one declaration; a recorder only reads.
        c.Describe(recorder);
        if (!recorder.supported) return false;
        // With 7 values stored before this component and 11 after it, `firstValue` is 7 and
        // `valueCount` is 4.
        component.valueCount = static_cast<uint32_t>(_values.size()) - component.firstValue;
        _components.push_back(component);
    }
    // Must be worked out before the recursion, since the children append to `_components` too.
    _objects[self].componentCount = static_cast<uint32_t>(_components.size()) - _objects[self].firstComponent;
    for (int i = 0; i < t.childCount(); ++i)
        if (!RecordObject(t.GetChild(i)->gameObject())) return false;
    return true;
}

// Compares shape and component types without changing the tree. `at` is one cursor shared by the
// whole recursion, moving on by one record per object. Field kinds are not checked here; a
// difference there shows up when the values are applied.
bool TreeRecipe::Matches(const GameObject& object, size_t& at) const {
    if (at >= _objects.size()) return false;
    const ObjectRecord& record = _objects[at++];
    const Transform& t = object.transform();
    if (static_cast<uint32_t>(t.childCount()) != record.childCount) return false;
    if (object.components().size() != record.componentCount + 1) return false;
    for (uint32_t i = 0; i < record.componentCount; ++i) {
        const Component& c = *object.components()[i + 1];
        if (!c.CanBeRemade() || std::strcmp(c.TypeName(), _components[record.firstComponent + i].type) != 0)
            return false;
    }
    for (int i = 0; i < t.childCount(); ++i)
        if (!Matches(t.GetChild(i)->gameObject(), at)) return false;
    return true;
}

bool TreeRecipe::Remake(GameObject& root) const {
    Scene& scene = root.scene();
    size_t at = 0;
    if (!_recorded || !Matches(root, at) || at != _objects.size()) {
        // TakeRetired left the tree in the scene's `_taken`, which owns it, so this frees it and
        // `root` must not be used after a false return.
        scene.DiscardRetired();
        return false;
    }

    // New identities and every component as new, in the order a build would have made them.
    _table.clear();
    // Borrowed from the scene to reuse its memory; Scene::Retire overwrites the same vector, so no
    // tree may be retired while this one is in use.
    std::vector<GameObject*>& order = scene._remakeOrder;
    order.clear();
    order.push_back(&root);
    // The list grows while it is walked: a root with children A and B gives root, A, B, and when A
    // is reached its child A1 goes in before B. So `order[i]` lines up with `_objects[i]`.
    for (size_t i = 0; i < order.size(); ++i) {
        GameObject& object = *order[i];
        const ObjectRecord& record = _objects[i];
        static_cast<Object&>(object).RenewIdentity();
        static_cast<Object&>(object.transform()).RenewIdentity();
        object._name.assign(_texts[record.name]);
        object._tag.assign(_texts[record.tag]);
        object._activeSelf = i == 0 ? false : record.active;  // the root wakes when its builder says
        object._activationDeferred = scene.IsActivationDeferred();
        static_cast<Object&>(object)._destroyRequested = static_cast<Object&>(object)._erasing = false;
        object._retiring = false;
        object._recipe = 0;
        ++object._componentsVersion;
        Transform& t = object.transform();
        static_cast<Object&>(t)._destroyRequested = static_cast<Object&>(t)._erasing = false;
        t.SetLocalPosition(record.position);
        t.SetLocalRotation(record.rotation);
        t.SetLocalScale(record.scale);
        _table.push_back(&object);
        _table.push_back(&t);
        for (uint32_t k = 0; k < record.componentCount; ++k) {
            Component& c = *object._components[k + 1];
            // Comes before the lines that set the enabled state and clear the lifecycle flags, so
            // those have the last word. The component stays at its address, which goes into
            // `_table` below.
            c._remake(c);
            c._enabled = _components[record.firstComponent + k].enabled;
            c._awoken = c._started = c._enabledCalled = c._inStartList = false;
            static_cast<Object&>(c)._destroyRequested = static_cast<Object&>(c)._erasing = false;
            _table.push_back(&c);
        }
        // Depth first, as the recipe lists them: the children go right after their parent's subtree starts.
        for (int child = t.childCount() - 1; child >= 0; --child)
            order.insert(order.begin() + static_cast<std::ptrdiff_t>(i) + 1, &t.GetChild(child)->gameObject());
    }
    // Ownership moves from `_taken` to the scene's object list here, so a later failure has to
    // destroy the tree instead of discarding it.
    scene.Readmit(order);

    // The fields last, when every object they may point at is there.
    bool matched = true;
    // Runs on across objects without a reset, as `_components` is one list for the whole tree; `k`
    // starts at 1 to pass over the transform.
    size_t component = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        for (size_t k = 1; k < order[i]->_components.size(); ++k, ++component) {
            const ComponentRecord& record = _components[component];
            FieldApplier applier(_values.data() + record.firstValue, record.valueCount, _texts, _table);
            order[i]->_components[k]->Describe(applier);
            matched = matched && applier.matched && applier.Exhausted();
        }
    }
    // Parents stand before their children in `order`, so a child is refreshed after its parent.
    for (GameObject* object : order) object->RefreshActiveInHierarchy();
    // A component that declares other fields than it did when recorded: the tree goes, never having woken.
    if (!matched) {
        DestroyImmediate(&root);
        return false;
    }
    ++scene._remadeCount;
    return true;
}

bool TreeRecipe::FindFactories() const {
    if (_factoriesMissing) return false;
    // Equal sizes mean the lookup has been done, or that the recipe has no components and needs
    // none.
    if (_factories.size() == _components.size()) return true;
    _factories.clear();
    auto& registry = ComponentRegistry::Instance();
    for (const ComponentRecord& record : _components) {
        const ComponentRegistry::Factory* factory = registry.FindFactory(record.type);
        if (!factory) {
            _factories.clear();
            // Remembered so that later builds fail at once without asking the registry again,
            // until the next Record.
            _factoriesMissing = true;
            return false;
        }
        _factories.push_back(*factory);
    }
    return true;
}

GameObject* TreeRecipe::Build(Scene& scene, Transform* parent) const {
    // Returns null before anything is created, so the scene is unchanged in this case.
    if (!_recorded || !FindFactories()) return nullptr;
    _table.clear();
    _built.clear();
    size_t at = 0, component = 0;
    GameObject* root = BuildObject(scene, parent, at, component);

    // The fields once every object they may point at is there, as a build resolves its references last.
    bool matched = true;
    component = 0;
    // BuildObject filled `_built` depth first, so a single running `component` index matches each
    // component with its record.
    for (GameObject* object : _built) {
        for (size_t k = 1; k < object->_components.size(); ++k, ++component) {
            const ComponentRecord& record = _components[component];
            FieldApplier applier(_values.data() + record.firstValue, record.valueCount, _texts, _table);
            object->_components[k]->Describe(applier);
            matched = matched && applier.matched && applier.Exhausted();
        }
    }
    if (!matched) {
        // The tree is already in the scene but its root is still inactive, so it is removed before
        // it could wake.
        DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

GameObject* TreeRecipe::BuildObject(Scene& scene, Transform* parent, size_t& at, size_t& component) const {
    // The steps and their order are a data build's: the ids, the scene's lists and its update order follow.
    const ObjectRecord& record = _objects[at++];
    GameObject* object = scene.CreateGameObject(_texts[record.name], parent);
    object->_components.reserve(record.componentCount + 1);  // one allocation instead of one per doubling
    // Made inactive before any component arrives, so the creation hooks wait for a later
    // activation.
    object->SetActive(false);
    object->SetTag(_texts[record.tag]);
    Transform& t = object->transform();
    t.SetLocalPosition(record.position);
    t.SetLocalRotation(record.rotation);
    t.SetLocalScale(record.scale);
    _built.push_back(object);
    _table.push_back(object);
    _table.push_back(&t);
    for (uint32_t k = 0; k < record.componentCount; ++k, ++component) {
        // `_factories` has one entry per component record in the same order, so one index serves
        // both.
        Component* c = object->AddComponent(_factories[component]());
        c->SetEnabled(_components[component].enabled);
        _table.push_back(c);
    }
    for (uint32_t i = 0; i < record.childCount; ++i) {
        // Read before the call, because BuildObject moves `at` past the child's whole subtree: if
        // A is record 1 with one child at 2, `at` is 3 afterwards and already names the next
        // sibling.
        const bool childActive = _objects[at].active;
        GameObject* child = BuildObject(scene, &t, at, component);
        child->SetActive(childActive);  // under an inactive parent: no hook runs
    }
    return object;
}

}  // namespace engine
