#pragma once
// The tween engine: makes tweens and sequences and advances them once per frame, in the engine's system
// update (after components' Update and the timed sequences, before LateUpdate), by Time::deltaTime, or by
// the unscaled frame time for unscaled tweens. At time scale 0 scaled tweens stand still.
//
//   Tweens().Move(obj, {0, 3, 0}, 0.3f).SetEase(EaseType::OutBack).SetDelay(0.1f).OnComplete([] { ... });
//
// A tween made during a frame first moves in the tween update of that frame, or of the next frame when
// it was made from inside a tween callback. Tweens made for a game object (Move, Rotate, Scale, the
// component helpers) have that object as their target: Kill(obj) stops them and they die silently,
// without callbacks, when it is destroyed. Getter/setter tweens have no target unless given one with
// SetTarget; whoever owns the value must then kill them before the value goes away.
// One per engine; Tweens() finds it or adds it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

struct TweenRecord;

class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // ---- generic values
  /// Animates whatever the getter reads towards `end` (float, Vec2, Vec3, Color or an integer type).
  /// Use it for fades (alpha), fills (0..1) and anchored positions of UI elements.
  template <class T>
  Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T end,
           float duration) {
    auto get = [g = std::move(getter)](T& out) {
      out = g();
      return true;
    };
    auto set = [s = std::move(setter)](const T& v) {
      s(v);
      return true;
    };
    return Add(std::make_unique<detail::ValueDriver<T>>(std::move(get), std::move(set), end), duration, {});
  }
  /// A plain number from `from` to `to`; onValue receives every step (integers are rounded).
  template <class T>
  requires std::is_arithmetic_v<T> Tween Number(T from, T to, float duration,
                                                std::type_identity_t<std::function<void(T)>> onValue) {
    auto set = [f = std::move(onValue)](const T& v) {
      if (f) f(v);
      return true;
    };
    return Add(std::make_unique<detail::ValueDriver<T>>(nullptr, std::move(set), to, from), duration, {});
  }

  // ---- transforms (degrees for rotations; turns beyond 360 are kept, so 0 -> 720 spins twice)
  Tween Move(GameObject* object, Vec3 worldEnd, float duration);
  Tween MoveLocal(GameObject* object, Vec3 localEnd, float duration);
  Tween MoveX(GameObject* object, float worldX, float duration);
  Tween MoveY(GameObject* object, float worldY, float duration);
  Tween MoveLocalX(GameObject* object, float localX, float duration);
  Tween MoveLocalY(GameObject* object, float localY, float duration);
  Tween Rotate(GameObject* object, float worldDegrees, float duration);
  Tween RotateLocal(GameObject* object, float localDegrees, float duration);
  Tween Scale(GameObject* object, Vec3 localScale, float duration);
  Tween Scale(GameObject* object, float uniformScale, float duration);

  // ---- members of a component (UI elements, renderers). The tween targets the component's object and
  // stops by itself when the component is destroyed. get(c) and set(c, v) may be member pointers.
  template <class C, class Get, class Set, class V>
  Tween ToMember(C& component, Get get, Set set, V end, float duration) {
    auto live = LiveComponent(component);
    auto getter = [live, get](V& out) {
      C* c = live();
      if (!c) return false;
      out = static_cast<V>(std::invoke(get, *c));
      return true;
    };
    auto setter = [live, set](const V& v) {
      C* c = live();
      if (!c) return false;
      std::invoke(set, *c, v);
      return true;
    };
    return Add(std::make_unique<detail::ValueDriver<V>>(std::move(getter), std::move(setter), end), duration,
               TweenTarget(&component.gameObject()));
  }
  /// The alpha of a Color member (a picture's or sprite's colour), leaving r, g, b alone.
  template <class C, class GetColor, class SetColor>
  Tween FadeMember(C& component, GetColor getColor, SetColor setColor, float alpha, float duration) {
    return ToMember(
        component, [getColor](C& c) { return static_cast<Color>(std::invoke(getColor, c)).a; },
        [getColor, setColor](C& c, float a) {
          Color col = std::invoke(getColor, c);
          col.a = a;
          std::invoke(setColor, c, col);
        },
        alpha, duration);
  }
  /// A UI element's anchored position; C provides anchoredPosition() and SetAnchoredPosition(Vec2).
  template <class C>
  Tween AnchorMove(C& rect, Vec2 end, float duration) {
    return ToMember(
        rect, [](C& r) { return Vec2(r.anchoredPosition()); }, [](C& r, Vec2 v) { r.SetAnchoredPosition(v); }, end,
        duration);
  }
  template <class C>
  Tween AnchorMoveY(C& rect, float y, float duration) {
    return ToMember(
        rect, [](C& r) { return Vec2(r.anchoredPosition()).y; },
        [](C& r, float v) {
          Vec2 p = r.anchoredPosition();
          p.y = v;
          r.SetAnchoredPosition(p);
        },
        y, duration);
  }

  // ---- sequences
  TweenSequence NewSequence();

  // ---- control
  /// Kills every tween and sequence of the target (those inside sequences too); returns how many.
  int Kill(TweenTarget target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(TweenTarget target) const;
  /// Live tweens and sequences, those inside sequences included.
  std::size_t activeCount() const;

  void Update() override;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  friend class TweenRef;
  friend class TweenSequence;
  // Records are only freed when no tween code is on the stack, so callbacks can kill anything (their own
  // tween included) without pulling the floor away.
  struct Busy {
    TweenSystem& s;
    explicit Busy(TweenSystem& system) : s(system) { ++s.busy_; }
    ~Busy() {
      if (--s.busy_ == 0 && s.hasDead_) s.Compact();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
  };
  using Record = TweenRecord;

  Tween Add(std::unique_ptr<detail::TweenDriver> driver, float duration, TweenTarget target);
  Tween TransformTween(GameObject* object, int property, Vec3 end, float duration);
  template <class C>
  static std::function<C*()> LiveComponent(C& component) {
    const ObjectId owner = component.gameObject().id();
    C* raw = &component;
    return [owner, raw]() -> C* {
      GameObject* o = Engine::Get().Resolve(owner);
      if (!o) return nullptr;
      for (const auto& c : o->components())
        if (c.get() == raw) return raw->isDestroyed() ? nullptr : raw;
      return nullptr;
    };
  }

  Record* Find(std::uint64_t id) const;     // live records only
  static Record* Lookup(std::uint64_t id);  // in the current engine's system, if any
  void Retarget(Record& r, TweenTarget target);
  int KillRecord(Record& r, bool complete);
  Record& NewRecord(bool sequence);
  // Playback (TweenPlayback.cpp).
  bool GoTo(Record& r, double position);
  bool GoToPlain(Record& r, double position);
  bool GoToSequence(Record& r, double position);
  void MoveHead(Record& seq, double from, double to);
  void Forward(Record& seq, double to);
  void Backward(Record& seq, double to);
  void ResetCallbacks(Record& seq);
  void CallStep(Record& r);
  void Rewind(Record& r, bool includeDelay);
  void Finish(Record& r);
  void CompleteNow(Record& r);
  void MarkDead(Record& r);
  double FullLength(const Record& r) const;
  // Sequence building.
  void AddToSequence(Record& seq, double at, std::uint64_t child);
  void AddCallback(Record& seq, double at, std::function<void()> fn);
  void Compact();

  std::unordered_map<std::uint64_t, std::unique_ptr<Record>> records_;
  std::vector<Record*> order_;  // creation order
  std::vector<Record*> snapshot_;
  int busy_ = 0;
  bool hasDead_ = false;
  std::unordered_map<std::uint64_t, int> objectTargets_;  // object id -> live tweens targeting it
};

/// The tween system of the current engine (added on first use).
TweenSystem& Tweens();

}  // namespace engine
