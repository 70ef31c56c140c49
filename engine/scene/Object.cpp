#include "engine/scene/Object.h"

#include <algorithm>
#include <vector>

#include "engine/core/SlabMemory.h"

namespace engine {

namespace {

int g_nextInstanceId = 1;
int g_withoutIdentities = 0;  // scopes alive

/// Room for this many objects alive at once is made at the start, so a level's steady play never grows the
/// tables; past it they grow as needed.
constexpr size_t kObjectsExpected = size_t{1} << 15;

std::vector<uint32_t>& FreeSlots() {
    static auto* slots = [] {
        auto* made = new std::vector<uint32_t>;  // never freed, like the generations
        made->reserve(kObjectsExpected);
        return made;
    }();
    return *slots;
}

/// A new slot at the end of the liveness table, which grows by doubling (to kObjectsExpected at once).
uint32_t AddSlot() {
    detail::LivenessTable& table = detail::g_liveness;
    if (table.size == table.capacity) {
        uint32_t capacity = std::max<uint32_t>(table.capacity * 2, kObjectsExpected);
        auto* grown = new uint32_t[capacity];
        std::copy(table.generations, table.generations + table.size, grown);
        if (table.generations != detail::g_firstGeneration) delete[] table.generations;
        table.generations = grown;
        table.capacity = capacity;
    }
    table.generations[table.size] = 1;
    return table.size++;
}

/// Live objects by instance id: open addressing over a table that only grows with the number of objects
/// alive at once, so creating and destroying objects in a steady state allocates nothing.
class InstanceTable {
public:
    explicit InstanceTable(size_t expected) {
        size_t capacity = 1024;
        while (capacity < expected * 2) capacity *= 2;
        _entries.assign(capacity, Entry{});
        _spare.reserve(capacity);
    }
    void Insert(int id, Object* object) {
        if ((_used + 1) * 2 > _entries.size()) Rehash();
        size_t i = Home(id);
        while (_entries[i].id > 0) i = (i + 1) & Mask();
        if (_entries[i].id == 0) ++_used;  // a tombstone is reused without a new slot in use
        _entries[i] = {id, object};
        ++_live;
    }
    void Erase(int id) {
        if (id <= 0) return;
        if (Entry* entry = Lookup(id)) {
            *entry = {kTombstone, nullptr};
            --_live;
        }
    }
    void Replace(int id, Object* object) {
        if (Entry* entry = id > 0 ? Lookup(id) : nullptr) entry->object = object;
    }
    Object* Find(int id) {
        Entry* entry = id > 0 ? Lookup(id) : nullptr;
        return entry ? entry->object : nullptr;
    }

private:
    static constexpr int kTombstone = -1;
    struct Entry {
        int id = 0;  // 0 empty, -1 tombstone
        Object* object = nullptr;
    };
    size_t Mask() const { return _entries.size() - 1; }
    size_t Home(int id) const { return (static_cast<uint32_t>(id) * 2654435761u) & Mask(); }
    Entry* Lookup(int id) {
        if (_entries.empty()) return nullptr;
        for (size_t i = Home(id);; i = (i + 1) & Mask()) {
            if (_entries[i].id == id) return &_entries[i];
            if (_entries[i].id == 0) return nullptr;
        }
    }
    void Rehash() {
        // Tombstones go; the table doubles only when the live objects need it. The two buffers take turns,
        // so a rehash at the same size allocates nothing.
        size_t capacity = std::max<size_t>(1024, _entries.size());
        while (_live * 4 + 4 > capacity) capacity *= 2;
        _entries.swap(_spare);
        _entries.assign(capacity, Entry{});
        _used = _live = 0;
        for (const Entry& e : _spare)
            if (e.id > 0) Insert(e.id, e.object);
    }
    std::vector<Entry> _entries;
    std::vector<Entry> _spare;
    size_t _used = 0;  // live entries and tombstones
    size_t _live = 0;
};

InstanceTable& Instances() {
    static auto* table = new InstanceTable(kObjectsExpected);  // never freed: objects may outlive static destruction
    return *table;
}

}  // namespace

Object::Object() : _instanceId(g_withoutIdentities > 0 ? 0 : g_nextInstanceId++) {
    auto& freeSlots = FreeSlots();
    if (!freeSlots.empty()) {
        _slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        _slot = AddSlot();
    }
    if (_instanceId) Instances().Insert(_instanceId, this);
}

Object::WithoutIdentities::WithoutIdentities() { ++g_withoutIdentities; }
Object::WithoutIdentities::~WithoutIdentities() { --g_withoutIdentities; }

namespace {
void NextGeneration(uint32_t slot) {
    uint32_t& generation = detail::g_liveness.generations[slot];
    if (++generation == 0) generation = 1;
    ++detail::g_liveness.departures;
}
}  // namespace

Object::~Object() {
    Instances().Erase(_instanceId);
    // Every handle taken so far now tests false; the slot serves a later object under a new generation.
    NextGeneration(_slot);
    FreeSlots().push_back(_slot);
}

void Object::RetireIdentity() {
    Instances().Erase(_instanceId);
    _instanceId = 0;
    NextGeneration(_slot);
}

void Object::RenewIdentity() {
    _instanceId = g_nextInstanceId++;
    Instances().Insert(_instanceId, this);
}

void Object::TakeIdentity(Object& fresh) {
    Instances().Erase(_instanceId);
    _instanceId = fresh._instanceId;
    fresh._instanceId = 0;
    Instances().Replace(_instanceId, this);
}

Object* Object::FindObjectFromInstanceID(int instanceId) { return Instances().Find(instanceId); }

void* Object::operator new(std::size_t size) { return SlabAllocate(size); }
void Object::operator delete(void* memory, std::size_t size) noexcept { SlabFree(memory, size); }

// An object aligned beyond the heap's own alignment is rare enough to go to the heap.
void* Object::operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
void Object::operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
    ::operator delete(memory, alignment);
}

}  // namespace engine
