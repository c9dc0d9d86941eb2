#pragma once
// Internal: an unordered list of pointers with O(1) removal; each item stores its own slot.

#include <vector>

namespace hs {

template <class T, int T::*Slot>
class SlotList {
 public:
  void Add(T* item) {
    item->*Slot = static_cast<int>(items_.size());
    items_.push_back(item);
  }
  void Remove(T* item) {
    const int slot = item->*Slot;
    if (slot < 0) return;
    T* last = items_.back();
    items_[static_cast<size_t>(slot)] = last;
    last->*Slot = slot;
    items_.pop_back();
    item->*Slot = -1;
  }
  void Clear() {
    for (T* item : items_) item->*Slot = -1;
    items_.clear();
  }
  const std::vector<T*>& items() const { return items_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
};

}  // namespace hs
