/*
 * Hands every Object a slot in one global table when it is constructed and takes it back when it
 * is destroyed. Lookups compare the generation in the id with the slot's, so an id kept past its
 * object's life stops matching as soon as the slot is freed.
 */
#include "engine/core/Object.h"

#include "engine/core/Assert.h"

namespace hs {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // index 0 is never used: an id with index 0 reads empty
  std::vector<uint32_t> freeList;
  size_t live = 0;

  ObjectId Add(Object* object) {
    uint32_t index;
    if (!freeList.empty()) {
      index = freeList.back();
      freeList.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back({});
    }
    slots[index].object = object;
    ++live;
    return {index, slots[index].generation};
  }

  void Remove(ObjectId id) {
    Slot& slot = slots[id.index];
    HS_ASSERT(slot.object && slot.generation == id.generation, "object removed twice");
    slot.object = nullptr;
    // Freeing slot 5 at generation 1 moves it to 2, so the old id {5, 1} does not match the next
    // object in that slot.
    if (++slot.generation == 0) slot.generation = 1;  // generation 0 is the empty id
    freeList.push_back(id.index);
    --live;
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() : id_(TheRegistry().Add(this)) {}
Object::Object(const Object&) : id_(TheRegistry().Add(this)) {}
Object::~Object() { TheRegistry().Remove(id_); }

namespace ObjectRegistry {

Object* Find(ObjectId id) {
  const Registry& registry = TheRegistry();
  // A default id {0, 0} stops here.
  if (id.index == 0 || id.index >= registry.slots.size()) return nullptr;
  const Slot& slot = registry.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t LiveCount() { return TheRegistry().live; }

}  // namespace ObjectRegistry
}  // namespace hs
