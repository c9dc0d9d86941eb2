#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace hs {
namespace {
// Live scenes, the active one last: a scene is active from its creation or its MakeActive until
// another one is, and destroying any scene in any order leaves the newest remaining one active.
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}
bool IsLive(const Scene* scene) {
  const auto& live = LiveScenes();
  return std::find(live.begin(), live.end(), scene) != live.end();
}
}  // namespace

Scene* Scene::Active() { return LiveScenes().empty() ? nullptr : LiveScenes().back(); }

void Scene::MakeActive() {
  auto& live = LiveScenes();
  live.erase(std::find(live.begin(), live.end(), this));
  live.push_back(this);
}

Scene::Scene() { LiveScenes().push_back(this); }

Scene::~Scene() {
  Scene* wasActive = Active();
  MakeActive();  // hooks that run during tear-down read this scene
  while (!roots_.empty()) DestroyObjectNow(roots_.back()->gameObject());
  systems_.clear();
  auto& live = LiveScenes();
  live.erase(std::find(live.begin(), live.end(), this));
  if (wasActive != this && IsLive(wasActive)) wasActive->MakeActive();
}

GameObject* Scene::NewObject(std::string name) {
  auto object = std::make_unique<GameObject>(this, std::move(name));
  GameObject* raw = object.get();
  raw->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  roots_.push_back(raw->transform());
  return raw;
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  GameObject* object = NewObject(std::move(name));
  if (parent) {
    object->transform()->DetachRaw();
    object->transform()->AttachRaw(parent);
  }
  object->UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
  return object;
}

GameObject* NewGameObject(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->scene() : Scene::Active();
  HS_ASSERT(scene, "NewGameObject with no active scene");
  return scene->CreateGameObject(std::move(name), parent);
}

void Scene::RegisterBehaviour(Component* c) {
  c->frameHooks_ = c->frameHooks();
  c->behaviourIndex_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(c);
  ++behavioursVersion_;
}

void Scene::UnregisterBehaviour(Component* c) {
  if (c->behaviourIndex_ < 0) return;
  behaviours_[static_cast<size_t>(c->behaviourIndex_)] = nullptr;
  c->behaviourIndex_ = -1;
  ++behaviourHoles_;
  ++behavioursVersion_;
  ++behavioursLayout_;
}

void Scene::CompactBehaviours() {
  if (behaviourHoles_ == 0) return;
  size_t out = 0;
  for (Component* c : behaviours_) {
    if (!c) continue;
    c->behaviourIndex_ = static_cast<int>(out);
    behaviours_[out++] = c;
  }
  behaviours_.resize(out);
  behaviourHoles_ = 0;
  ++behavioursLayout_;
}

void Scene::RunStarts() {
  // Starts may enable more components; those join this pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void Scene::Step(float dt) {
  // Active for the frame, then the scene that was (a preview stepped inside the game's frame).
  Scene* outer = Active();
  MakeActive();

  time_.BeginFrame(dt);
  input_.BeginFrame(time_.frameCount);
  scheduler_.SetClock(time_.frameCount, time_.time);
  RunStarts();

  // Systems made during this frame join from the next one.
  frameSystems_.clear();
  for (auto& system : systems_) frameSystems_.push_back(system.get());
  UpdateHookLists();

  fixedAccumulator_ += time_.deltaTime;
  // A little slack so that 0.02 s frames give exactly one step each despite rounding.
  while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    for (uint32_t i : fixedUpdates_) {
      Component* c = behaviours_[i];
      if (c && c->started_ && c->enableCalled_) c->FixedUpdate();
    }
    for (SceneSystem* system : frameSystems_) system->FixedStep(time_.fixedDeltaTime);
    scheduler_.ResumeAfterPhysicsStep();
    time_.inFixedStep = false;
  }

  for (uint32_t i : updates_) {
    Component* c = behaviours_[i];
    if (c && c->started_ && c->enableCalled_) c->Update();
  }
  scheduler_.ResumeFrameWaits(time_.frameCount, time_.time);
  for (SceneSystem* system : frameSystems_) system->Animate(time_.deltaTime);
  for (uint32_t i : lateUpdates_) {
    Component* c = behaviours_[i];
    if (c && c->started_ && c->enableCalled_) c->LateUpdate();
  }
  for (SceneSystem* system : frameSystems_) system->Render();
  FlushDestroyQueue();
  CompactBehaviours();

  if (outer != this && IsLive(outer)) outer->MakeActive();
}

void Scene::UpdateHookLists() {
  // Components added during the frame are not started, so lists made at its start miss nothing;
  // slots stay put until the end-of-frame compaction, which always follows a removal.
  if (hookListsVersion_ == behavioursVersion_) return;
  hookListsVersion_ = behavioursVersion_;
  fixedUpdates_.clear();
  updates_.clear();
  lateUpdates_.clear();
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    const Component* c = behaviours_[i];
    if (!c) continue;
    const auto slot = static_cast<uint32_t>(i);
    if (c->frameHooks_ & Component::kFixedUpdateHook) fixedUpdates_.push_back(slot);
    if (c->frameHooks_ & Component::kUpdateHook) updates_.push_back(slot);
    if (c->frameHooks_ & Component::kLateUpdateHook) lateUpdates_.push_back(slot);
  }
}

void Scene::FlushDestroyQueue() {
  // Destruction may queue more (OnDestroy destroying others); those go in this frame too.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* target = ObjectRegistry::Find(destroyQueue_[i]);
    if (!target) continue;
    if (auto* object = dynamic_cast<GameObject*>(target))
      DestroyObjectNow(object);
    else if (auto* component = dynamic_cast<Component*>(target))
      DestroyComponentNow(component);
  }
  destroyQueue_.clear();
}

void Scene::DestroyComponentNow(Component* component) {
  if (component->destroying_) return;
  GameObject* owner = component->gameObject();
  component->NotifyDeactivated();
  component->destroying_ = true;
  if (component->awoken_) component->OnDestroy();
  RoutinePool::StopAllOwnedBy(component);
  UnregisterBehaviour(component);
  auto& list = owner->components_;
  auto it =
      std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
  if (it == list.end()) return;
  const bool receiver = component->receivesContacts();
  list.erase(it);
  if (receiver) owner->ContactReceiversChanged(nullptr);
}

void Scene::DestroyObjectNow(GameObject* object) {
  if (object->destroying_) return;
  object->destroying_ = true;
  // OnDisable down the tree, then OnDestroy.
  object->UpdateActiveInHierarchy(false);

  // OnDestroy parents before children. A hook may make objects under the dying ones; the next
  // pass gathers them and they go too, never woken, so none is left with a freed parent.
  std::vector<GameObject*> subtree;
  for (size_t known = 0;;) {
    subtree.assign(1, object);
    for (size_t i = 0; i < subtree.size(); ++i) {
      for (Transform* child : subtree[i]->transform()->children()) {
        child->gameObject()->destroying_ = true;
        subtree.push_back(child->gameObject());
      }
    }
    if (subtree.size() == known) break;
    known = subtree.size();
    for (GameObject* o : subtree) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->destroying_) continue;
        c->destroying_ = true;
        if (c->awoken_) c->OnDestroy();
        RoutinePool::StopAllOwnedBy(c);
      }
    }
  }

  object->transform()->DetachRaw();
  // Children last-to-first, so that each erase is cheap and ids die leaves first.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_) {
      RoutinePool::StopAllOwnedBy(c.get());  // routines an OnDestroy started
      UnregisterBehaviour(c.get());
    }
    const size_t index = o->sceneIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    owned->transform()->children_.clear();
    owned.reset();
  }
}

}  // namespace hs
