/*
 * Checks the report on references that a component declares as required but that are not set. A
 * component lists its fields in VisitRequiredRefs, and CheckRequiredRefs walks a scene and returns
 * one line for each gap, with the object's path, its type and the field. Each case wires a
 * complete door, breaks it in one way and compares the whole report, so an extra line fails as
 * surely as a missing one. A second test covers the null guard macro and what it logs.
 */
#include "engine/core/RequiredRefs.h"

#include "engine/core/Log.h"

#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

using SceneTest = testing::SceneFixture;

struct HingePlan {
  Ref<Transform> hinge;
  Ref<Transform> stop;  // may be absent
  // Leaving `stop` out of the visit is what makes it optional; nothing else marks it.
  void VisitRequiredRefs(RequiredRefs& r) const { r("hinge", hinge); }
};

class Door : public ComponentT<Door> {
 public:
  Ref<GameObject> frame;
  std::vector<Ref<Transform>> handles;
  std::vector<Ref<Transform>> keys;
  std::vector<HingePlan> hinges;
  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("frame", frame);
    // A list is reported entry by entry, with the index added to the name, as in `handles[1]`.
    r("handles", handles);
    // Unlike the plain list call, this also reports a list without entries, under the name `keys
    // (empty)`.
    r.NonEmpty("keys", keys);
    // Passes the visitor on to each record and puts the list's name and index before the field,
    // which gives `hinges[1].hinge`.
    r.Records("hinges", hinges);
  }
};

struct Wiring {
  const char* breaks;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*Break)(Door& door);
  const char* expected;  // the whole report
};

TEST_F(SceneTest, TheWiringCheckNamesTheObjectPathTheTypeAndTheField) {
  const Wiring cases[] = {
      {"nothing", [](Door&) {}, ""},
      {"a reference", [](Door& d) { d.frame = nullptr; },
       "Templates/House/Door (Door): required reference `frame` is not set"},
      {"a list entry", [](Door& d) { d.handles[1] = nullptr; },
       "Templates/House/Door (Door): required reference `handles[1]` is not set"},
      {"a list that must not be empty", [](Door& d) { d.keys.clear(); },
       "Templates/House/Door (Door): required reference `keys (empty)` is not set"},
      {"a record's field", [](Door& d) { d.hinges[1].hinge = nullptr; },
       "Templates/House/Door (Door): required reference `hinges[1].hinge` is not set"},
      {"an optional field", [](Door& d) { d.hinges[0].stop = nullptr; }, ""},
      {"a destroyed target", [](Door& d) { DestroyImmediate(d.frame.Get()); },
       "Templates/House/Door (Door): required reference `frame` is not set"},
      {"two fields",
       [](Door& d) {
         // Reported in the order the door visits its fields, one line each, with no newline after
         // the last.
         d.frame = nullptr;
         d.hinges[0].hinge = nullptr;
       },
       "Templates/House/Door (Door): required reference `frame` is not set\n"
       "Templates/House/Door (Door): required reference `hinges[0].hinge` is not set"},
  };
  for (const Wiring& wiring : cases) {
    // A fresh scene for each case, since breaking the door, or destroying its frame, would spoil
    // the next one.
    Scene local;
    GameObject* templates = local.CreateGameObject("Templates");
    templates->SetActive(false);  // inactive objects are checked too
    GameObject* house = local.CreateGameObject("House", templates->transform());
    GameObject* doorObject = local.CreateGameObject("Door", house->transform());
    Transform* part = local.CreateGameObject("Part", doorObject->transform())->transform();
    auto* door = doorObject->AddComponent<Door>();
    // Created at the root and not under the door, so that destroying it leaves the door and its
    // path intact.
    door->frame = local.CreateGameObject("Frame");
    door->handles = {part, part};
    door->keys = {part};
    // The second hinge starts without a stop, so even the unbroken case proves that an optional
    // field may be empty.
    door->hinges = {{part, part}, {part, nullptr}};
    wiring.Break(*door);

    const Result<void> checked = CheckRequiredRefs(local);
    // An empty report and success must go together; the text is compared in both cases.
    EXPECT_EQ(checked.ok(), std::string(wiring.expected).empty()) << wiring.breaks;
    EXPECT_EQ(checked.error(), wiring.expected) << wiring.breaks;
  }
}

int HingeCount(const Door* door) {
  // Returns -1 on null, which cannot be mistaken for a count: a door without hinges gives 0.
  HS_FAIL_NULL_V_MSG(door, -1, "no door to count");
  return static_cast<int>(door->hinges.size());
}

TEST_F(SceneTest, AGuardThatStaysLogsTheFunctionAndTheExpressionAndReturnsItsValue) {
  EXPECT_EQ(HingeCount(nullptr), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "HingeCount: `door` is null: no door to count"))
      << log.lines().size();
  // Drops the error just provoked, so the check for an empty log below sees only the call with a
  // real door.
  log.Clear();
  EXPECT_EQ(HingeCount(scene.CreateGameObject("Door")->AddComponent<Door>()), 0);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace hs
