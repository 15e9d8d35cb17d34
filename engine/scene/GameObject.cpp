/*
 * Keeps the object tree and searches it. Children are listed by their parent and root objects by
 * their scene; scene_ is set on roots, and scene() climbs to the root to read it. Creation,
 * destruction and activation changes are handed to the Engine singleton, which is told the earlier
 * active state so it can work out what changed.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

namespace detail {
const std::vector<Component*>& AllComponents() { return Engine::Get().allComponents(); }
}  // namespace detail

namespace {

// Empty parts are dropped, so "/A//B/" gives "A" and "B", and "/" gives nothing. The parts are
// views into the caller's text and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

GameObject* FindByNameDepthFirst(GameObject* o, std::string_view name) {
  // An inactive object hides its whole subtree. An object marked destroyed is passed over itself,
  // but its children are still searched.
  if (!o->activeInHierarchy()) return nullptr;
  if (o->name() == name && !o->isDestroyed()) return o;
  for (GameObject* c : o->children())
    if (GameObject* f = FindByNameDepthFirst(c, name)) return f;
  return nullptr;
}

void CollectTagged(GameObject* o, std::string_view tag, std::vector<GameObject*>& out) {
  if (!o->activeInHierarchy()) return;
  if (o->tag() == tag && !o->isDestroyed()) out.push_back(o);
  for (GameObject* c : o->children()) CollectTagged(c, tag, out);
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return Engine::Get().NewObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
  if (object) Engine::Get().RequestDestroy(object, delaySeconds);
}

void GameObject::Destroy(Component* component) {
  if (component) Engine::Get().RequestDestroy(component);
}

// Moves the whole tree: given a child, it climbs to the root first, because scenes list roots
// alone.
void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  Scene* persistent = Engine::Get().scenes().dontDestroyOnLoadScene();
  // Without this a second call would take the root out and append it again, changing its place in
  // the list.
  if (root->scene_ == persistent) return;
  if (root->scene_) std::erase(root->scene_->roots_, root);
  root->scene_ = persistent;
  persistent->roots_.push_back(root);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Engine& e = Engine::Get();
  if (nameOrPath.find('/') != std::string_view::npos) {
    auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    for (GameObject* root : e.RootObjects()) {
      // Several roots may share a name, so a failed walk goes on to the next one. Below the root
      // the first live child of each name is taken with no way back: with two "Panel" children,
      // "UI/Panel/Title" looks in the first.
      if (root->name() != parts[0] || root->isDestroyed()) continue;
      GameObject* cur = root;
      for (std::size_t i = 1; cur && i < parts.size(); ++i) {
        GameObject* next = nullptr;
        for (GameObject* c : cur->children())
          if (c->name() == parts[i] && !c->isDestroyed()) {
            next = c;
            break;
          }
        cur = next;
      }
      // Tested once at the end, since this check climbs through all the parents.
      if (cur && cur->activeInHierarchy()) return cur;
    }
    return nullptr;
  }
  for (GameObject* root : e.RootObjects())
    if (GameObject* f = FindByNameDepthFirst(root, nameOrPath)) return f;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* root : Engine::Get().RootObjects()) CollectTagged(root, tag, out);
  return out;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Must be read before the flag changes, as the engine gets the earlier state. It is called even
  // when an inactive parent keeps the result the same.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  Engine::Get().ActivationChanged(*this, was);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world values, the active state and the scene depend on the current parent, so they are
  // read before the links change.
  const Vec3 pos = transform_.position();
  const float rot = transform_.rotation();
  const Vec3 scale = transform_.lossyScale();
  const bool was = activeInHierarchy();
  Scene* oldScene = scene();

  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (scene_) {
    std::erase(scene_->roots_, this);
  }
  parent_ = parent;
  transform_.MarkStale();
  if (parent_) {
    parent_->children_.push_back(this);
    scene_ = nullptr;
  } else {
    // A detached child stays in the scene its old root belonged to; the active scene is the
    // fallback for an object without one.
    scene_ = oldScene ? oldScene : Engine::Get().scenes().activeScene();
    if (scene_) scene_->roots_.push_back(this);
  }
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    const Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent scale of 2 gives local scale 3. A parent scale of 0 cannot be
    // divided out, so the world value is used as it is.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  // Comes last so that the engine sees the finished links and transform.
  if (was != activeInHierarchy()) Engine::Get().ActivationChanged(*this, was);
}

// Unlike Find, this also returns inactive children. An empty path returns null, not the object
// itself.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  for (std::string_view part : SplitPath(path)) {
    const GameObject* next = nullptr;
    for (GameObject* c : cur->children_)
      if (c->name_ == part && !c->destroyRequested_) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component) { Engine::Get().Attach(*this, std::move(component)); }

}  // namespace engine
