#pragma once
// Identity and weak references for everything that lives in a scene.
//
// Every GameObject and Component registers itself under an ObjectId {index, generation}. A Ref<T>
// keeps only that id and looks the object up on every access, so it reads empty once its target is
// destroyed; there are no raw pointers between objects that can dangle.
//
//   Ref<GameObject> target = someObject;
//   DestroyImmediate(someObject);
//   if (!target) Log::Debug("gone");   // reads empty
//
// Components list their Ref fields once in VisitRefs; copying a hierarchy uses that list to point
// the copy's references at the copy's own objects (see Instantiate.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Assert.h"

namespace hs {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 means empty

  bool IsEmpty() const { return generation == 0; }
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  virtual ~Object();
  ObjectId id() const { return id_; }

 protected:
  Object();
  // A copy is a new object with an identity of its own.
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }

 private:
  ObjectId id_;
};

namespace ObjectRegistry {
Object* Find(ObjectId id);
size_t LiveCount();
}  // namespace ObjectRegistry

class RefVisitor;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The target, or nullptr once it is destroyed.
  T* Get() const { return static_cast<T*>(ObjectRegistry::Find(id_)); }
  // Dereferencing an empty reference is a programmer error; test with `if (ref)` where it may be.
  T* operator->() const {
    T* target = Get();
    HS_DEBUG_ASSERT(target, "dereferenced an empty Ref");
    return target;
  }
  T& operator*() const {
    T* target = Get();
    HS_DEBUG_ASSERT(target, "dereferenced an empty Ref");
    return *target;
  }
  explicit operator bool() const { return Get() != nullptr; }
  explicit operator T*() const { return Get(); }

  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  friend class RefVisitor;
  ObjectId id_;
};

class RoutineHandle;

// Walks the reference fields of a component or record. Call it with any mix of Ref<T>, routine
// handles, vectors of either, and records that have VisitRefs(RefVisitor&).
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  virtual void VisitId(ObjectId& id) = 0;
  virtual void VisitRoutine(RoutineHandle& handle) = 0;

  template <class T>
  void Visit(Ref<T>& ref) {
    VisitId(ref.id_);
  }
  void Visit(RoutineHandle& handle) { VisitRoutine(handle); }
  template <class T>
  void Visit(std::vector<T>& list) {
    for (T& item : list) Visit(item);
  }
  template <class T>
  requires requires(T& record, RefVisitor& visitor) { record.VisitRefs(visitor); }
  void Visit(T& record) { record.VisitRefs(*this); }

  template <class... Fields>
  void operator()(Fields&... fields) {
    (Visit(fields), ...);
  }
};

}  // namespace hs

template <>
struct std::hash<hs::ObjectId> {
  size_t operator()(const hs::ObjectId& id) const noexcept {
    return (static_cast<size_t>(id.generation) << 32) ^ id.index;
  }
};
