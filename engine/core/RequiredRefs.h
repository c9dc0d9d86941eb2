#pragma once
// The references a component cannot work without, checked once when the content has built a scene
// rather than guarded at every use during play.
//
//   class Door : public ComponentT<Door> {
//    public:
//     Ref<Transform> hinge;           // content, required
//     Ref<Text> label;                // content, may be absent: not listed
//     std::vector<DoorPlan> plans;    // records with VisitRequiredRefs of their own
//     void VisitRequiredRefs(RequiredRefs& r) const override { r("hinge", hinge); r.Records("plans", plans);
//     }
//   };
//
//   if (Result<void> wired = CheckRequiredRefs(scene); !wired) return wired;   // names object and field

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Result.h"

namespace hs {

class Scene;

class RequiredRefs {
 public:
  template <class T>
  void operator()(std::string_view field, const Ref<T>& ref) {
    if (!IsSet(ref)) Missing(field);
  }
  // Every entry of the list must be set; an empty list is allowed.
  template <class T>
  void operator()(std::string_view field, const std::vector<Ref<T>>& list) {
    for (size_t i = 0; i < list.size(); ++i)
      if (!IsSet(list[i])) Missing(Indexed(field, i));
  }
  // A list that must hold at least one entry, each of them set.
  template <class T>
  void NonEmpty(std::string_view field, const std::vector<Ref<T>>& list) {
    if (list.empty()) Missing(std::string(field) + " (empty)");
    (*this)(field, list);
  }
  // A plain record (or a list of them) with VisitRequiredRefs(RequiredRefs&) const of its own.
  template <class R>
  void Record(std::string_view field, const R& record) {
    std::string outer = std::move(prefix_);
    prefix_ = outer + std::string(field) + ".";
    record.VisitRequiredRefs(*this);
    prefix_ = std::move(outer);
  }
  template <class R>
  void Records(std::string_view field, const std::vector<R>& records) {
    for (size_t i = 0; i < records.size(); ++i) this->Record(Indexed(field, i), records[i]);
  }

  // The fields found empty, in visiting order ("plans[2].hinge").
  const std::vector<std::string>& missing() const { return missing_; }

 private:
  // By id, so headers can list fields whose target type they only declare.
  template <class T>
  static bool IsSet(const Ref<T>& ref) {
    return ObjectRegistry::Find(ref.id()) != nullptr;
  }
  static std::string Indexed(std::string_view field, size_t i) {
    return std::string(field) + "[" + std::to_string(i) + "]";
  }
  void Missing(std::string_view field) { missing_.push_back(prefix_ + std::string(field)); }

  std::string prefix_;
  std::vector<std::string> missing_;
};

// Walks every object of the scene, active or not (templates included), and fails naming each
// component's object path, type and field whose required reference is empty, one per line.
Result<void> CheckRequiredRefs(const Scene& scene);

}  // namespace hs
