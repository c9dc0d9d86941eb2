#pragma once
// Internal: storage for Bullet's objects in chunks of neighbours, so that the step walks bodies that
// sit together rather than spread between the game objects allocated around them. A freed slot is
// the next one handed out.
//
//   ObjectPool<btRigidBody> bodies;
//   ObjectPool<btRigidBody>::Ptr body = bodies.Make(info);   // back to the pool on reset
//
// The pool must outlive what it hands out.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace hs {

template <class T>
class ObjectPool {
 public:
  struct Delete {
    ObjectPool* pool = nullptr;
    void operator()(T* object) const { pool->Free(object); }
  };
  using Ptr = std::unique_ptr<T, Delete>;

  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  template <class... Args>
  Ptr Make(Args&&... args) {
    if (free_.empty()) Grow();
    void* slot = free_.back();
    T* object = ::new (slot) T(std::forward<Args>(args)...);
    free_.pop_back();
    return Ptr(object, Delete{this});
  }

 private:
  static constexpr size_t kPerChunk = 64;
  struct alignas(T) Slot {
    std::byte bytes[sizeof(T)];
  };

  void Grow() {
    chunks_.push_back(std::make_unique<Slot[]>(kPerChunk));
    Slot* chunk = chunks_.back().get();
    // Handed out from the chunk's start up.
    for (size_t i = kPerChunk; i-- > 0;) free_.push_back(&chunk[i]);
  }
  void Free(T* object) {
    object->~T();
    free_.push_back(object);
  }

  std::vector<std::unique_ptr<Slot[]>> chunks_;
  std::vector<void*> free_;
};

}  // namespace hs
