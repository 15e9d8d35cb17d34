// Tweens of a game object's transform. Each resolves its object by id on every step, so a tween whose
// object was destroyed stops instead of writing through a dangling pointer.
#include <spdlog/spdlog.h>

#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// Adapts a plain Transform getter and setter to the bool-returning pair ValueDriver expects; false
// tells it that the object is gone. No `from` value is passed, so Begin reads the start through
// the getter. T is deduced from `end` alone: a Vec3 end animates all three components together, a
// float end just one number.
template <class T, class Get, class Set>
std::unique_ptr<detail::TweenDriver> ObjectDriver(ObjectId id, T end, Get get, Set set) {
  return std::make_unique<detail::ValueDriver<T>>(
      [id, get](T& out) {
        GameObject* o = Engine::Get().Resolve(id);
        if (!o) return false;
        out = get(o->transform());
        return true;
      },
      [id, set](const T& v) {
        GameObject* o = Engine::Get().Resolve(id);
        if (!o) return false;
        set(o->transform(), v);
        return true;
      },
      end);
}

// Callers must test this before anything else, because they go on to call object->id(). On null
// they return a default Tween, whose id is 0, so chained settings still compile and run on it.
bool Check(const GameObject* object, const char* what) {
  if (object) return true;
  spdlog::warn("{} tween without an object: nothing animated", what);
  return false;
}

}  // namespace

// Writes all three world components on each step, so a change other code makes to the position
// during the tween is overwritten. Use MoveX or MoveY to leave the other axes free. The
// TweenTarget passed along is what lets Kill(target) find the tween by its object.
Tween TweenSystem::Move(GameObject* object, Vec3 worldEnd, float duration) {
  if (!Check(object, "Move")) return {};
  return Add(ObjectDriver(
                 object->id(), worldEnd, [](Transform& t) { return t.position(); },
                 [](Transform& t, Vec3 v) { t.SetPosition(v); }),
             duration, TweenTarget(object));
}

// The getter and setter must use the same space: a start read in world space but written as local
// would make the object jump on the first step.
Tween TweenSystem::MoveLocal(GameObject* object, Vec3 localEnd, float duration) {
  if (!Check(object, "MoveLocal")) return {};
  return Add(ObjectDriver(
                 object->id(), localEnd, [](Transform& t) { return t.localPosition(); },
                 [](Transform& t, Vec3 v) { t.SetLocalPosition(v); }),
             duration, TweenTarget(object));
}

// Animates x alone. From x = 1 to worldX = 5, an eased progress of 0.5 writes x = 3.
Tween TweenSystem::MoveX(GameObject* object, float worldX, float duration) {
  if (!Check(object, "MoveX")) return {};
  return Add(ObjectDriver(
                 object->id(), worldX, [](Transform& t) { return t.position().x; },
                 [](Transform& t, float x) {
                   // Reads the position anew on each step, so y and z keep whatever another tween
                   // or game code gave them. This is what lets MoveX and MoveY run on one object
                   // at the same time.
                   Vec3 p = t.position();
                   p.x = x;
                   t.SetPosition(p);
                 }),
             duration, TweenTarget(object));
}

Tween TweenSystem::MoveY(GameObject* object, float worldY, float duration) {
  if (!Check(object, "MoveY")) return {};
  return Add(ObjectDriver(
                 object->id(), worldY, [](Transform& t) { return t.position().y; },
                 [](Transform& t, float y) {
                   Vec3 p = t.position();
                   p.y = y;
                   t.SetPosition(p);
                 }),
             duration, TweenTarget(object));
}

Tween TweenSystem::MoveLocalX(GameObject* object, float localX, float duration) {
  if (!Check(object, "MoveLocalX")) return {};
  return Add(ObjectDriver(
                 object->id(), localX, [](Transform& t) { return t.localPosition().x; },
                 [](Transform& t, float x) {
                   Vec3 p = t.localPosition();
                   p.x = x;
                   t.SetLocalPosition(p);
                 }),
             duration, TweenTarget(object));
}

Tween TweenSystem::MoveLocalY(GameObject* object, float localY, float duration) {
  if (!Check(object, "MoveLocalY")) return {};
  return Add(ObjectDriver(
                 object->id(), localY, [](Transform& t) { return t.localPosition().y; },
                 [](Transform& t, float y) {
                   Vec3 p = t.localPosition();
                   p.y = y;
                   t.SetLocalPosition(p);
                 }),
             duration, TweenTarget(object));
}

// Degrees are interpolated as plain numbers, with no search for the shorter way round: a start of
// 350 and an end of 10 pass through 180 at half progress.
Tween TweenSystem::Rotate(GameObject* object, float worldDegrees, float duration) {
  if (!Check(object, "Rotate")) return {};
  return Add(ObjectDriver(
                 object->id(), worldDegrees, [](Transform& t) { return t.rotation(); },
                 [](Transform& t, float d) { t.SetRotation(d); }),
             duration, TweenTarget(object));
}

// With SetRelative the angle is added to the start: from 30, a value of 90 ends at 120.
Tween TweenSystem::RotateLocal(GameObject* object, float localDegrees, float duration) {
  if (!Check(object, "RotateLocal")) return {};
  return Add(ObjectDriver(
                 object->id(), localDegrees, [](Transform& t) { return t.localRotation(); },
                 [](Transform& t, float d) { t.SetLocalRotation(d); }),
             duration, TweenTarget(object));
}

// The end is an absolute scale, not a factor. SetRelative adds it too: a start of 2 with 1.5 ends
// at 3.5, not 3.
Tween TweenSystem::Scale(GameObject* object, Vec3 localScale, float duration) {
  if (!Check(object, "Scale")) return {};
  return Add(ObjectDriver(
                 object->id(), localScale, [](Transform& t) { return t.localScale(); },
                 [](Transform& t, Vec3 s) { t.SetLocalScale(s); }),
             duration, TweenTarget(object));
}

// Sets z as well as x and y. Axes that start out different each run from their own start and
// become equal only at the end. The null check is left to the Vec3 overload.
Tween TweenSystem::Scale(GameObject* object, float uniformScale, float duration) {
  return Scale(object, Vec3{uniformScale, uniformScale, uniformScale}, duration);
}

}  // namespace engine
