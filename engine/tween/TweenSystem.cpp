/*
 * Creates, steps and kills tweens and sequences, and builds sequence timelines. records_ owns each
 * record by id, and order_ lists the same records in creation order. Update advances records that
 * have no parent and passes their position to GoTo; a record inside a sequence is moved by that
 * sequence. Killing only marks a record dead. Compact frees it when the outermost Busy scope
 * closes, so pointers held across a callback stay valid.
 */
#include "engine/tween/TweenSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

namespace {
// Process-wide, so a handle kept across Engine::Reset can never name a tween of the new world.
std::uint64_t g_nextTweenId = 1;
}  // namespace

TweenTarget::TweenTarget(const GameObject* object) {
  if (object) {
    kind_ = Kind::Object;
    value_ = object->id().value;
  }
}

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem& Tweens() {
  Engine& e = Engine::Get();
  if (auto* s = e.GetSystem<TweenSystem>()) return *s;
  return *e.AddSystem<TweenSystem>();
}

TweenSystem::Record* TweenSystem::Find(std::uint64_t id) const {
  if (id == 0) return nullptr;
  auto it = records_.find(id);
  return it != records_.end() && it->second->alive ? it->second.get() : nullptr;
}

TweenSystem::Record* TweenSystem::Lookup(std::uint64_t id) {
  if (id == 0) return nullptr;
  auto* s = Engine::Get().GetSystem<TweenSystem>();
  return s ? s->Find(id) : nullptr;
}

TweenSystem::Record& TweenSystem::NewRecord(bool sequence) {
  auto r = std::make_unique<Record>();
  r->id = g_nextTweenId++;
  r->isSequence = sequence;
  Record& ref = *r;
  order_.push_back(&ref);
  records_.emplace(ref.id, std::move(r));
  return ref;
}

Tween TweenSystem::Add(std::unique_ptr<detail::TweenDriver> driver, float duration, TweenTarget target) {
  Record& r = NewRecord(false);
  r.driver = std::move(driver);
  r.duration = duration > 0 ? duration : 0;  // also turns NaN into an instant tween
  Retarget(r, target);
  return Tween(r.id);
}

TweenSequence TweenSystem::NewSequence() { return TweenSequence(NewRecord(true).id); }

void TweenSystem::Retarget(Record& r, TweenTarget target) {
  if (!r.alive) return;
  if (r.target.kind() == TweenTarget::Kind::Object) {
    // objectTargets_ counts live records per object. The entry goes at zero, so its presence alone
    // tells OnObjectDestroyed there is work.
    auto it = objectTargets_.find(r.target.object().value);
    if (it != objectTargets_.end() && --it->second <= 0) objectTargets_.erase(it);
  }
  r.target = target;
  if (target.kind() == TweenTarget::Kind::Object) ++objectTargets_[target.object().value];
}

void TweenSystem::MarkDead(Record& r) {
  if (!r.alive) return;
  // Must come before alive is cleared: Retarget ignores dead records, so the object's count would
  // stay one too high.
  Retarget(r, {});
  r.alive = false;
  r.playing = false;
  hasDead_ = true;
  if (r.isSequence)
    for (const auto& item : r.items)
      if (Record* c = Find(item.child)) MarkDead(*c);
}

int TweenSystem::KillRecord(Record& r, bool complete) {
  if (!r.alive) return 0;
  // A record inside a sequence is killed where it stands. MarkDead still matters after completion
  // for a record kept with autoKill off.
  if (complete && r.parent == 0) CompleteNow(r);
  MarkDead(r);
  return 1;
}

int TweenSystem::Kill(TweenTarget target, bool complete) {
  if (target.empty()) return 0;
  Busy busy(*this);
  // Hits are gathered first because completion callbacks may create tweens, which grows order_ and
  // would break a loop over it.
  std::vector<Record*> hits;
  for (Record* r : order_)
    if (r->alive && r->target == target) hits.push_back(r);
  int n = 0;
  for (Record* r : hits) n += KillRecord(*r, complete);
  return n;
}

int TweenSystem::KillAll(bool complete) {
  Busy busy(*this);
  std::vector<Record*> all;
  for (Record* r : order_)
    if (r->alive && r->parent == 0) all.push_back(r);
  int n = 0;
  for (Record* r : all) n += KillRecord(*r, complete);
  return n;
}

bool TweenSystem::IsTweening(TweenTarget target) const {
  if (target.empty()) return false;
  return std::any_of(order_.begin(), order_.end(), [&](const Record* r) { return r->alive && r->target == target; });
}

std::size_t TweenSystem::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(order_.begin(), order_.end(), [](const Record* r) { return r->alive; }));
}

void TweenSystem::Compact() {
  hasDead_ = false;
  // order_ goes first: its test reads records that the next line frees.
  std::erase_if(order_, [](const Record* r) { return !r->alive; });
  std::erase_if(records_, [](const auto& kv) { return !kv.second->alive; });
}

void TweenSystem::Update() {
  Busy busy(*this);
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // Tweens made by callbacks below wait for the next frame.
  snapshot_.assign(order_.begin(), order_.end());
  for (Record* r : snapshot_) {
    if (!r->alive || r->parent != 0 || !r->playing || r->finished) continue;
    const double step = r->unscaled ? unscaled : scaled;
    // Zero, negative and NaN steps are skipped, so onUpdate is not called while time stands still.
    if (!(step > 0)) continue;
    r->elapsed += step;
    const bool end = GoTo(*r, r->elapsed);
    // GoTo also reports an end for an endless sequence of zero length, hence the loop test.
    // Children do not pass here; Forward calls their onComplete.
    if (r->alive && end && !r->endless()) Finish(*r);
  }
  snapshot_.clear();
}

void TweenSystem::OnObjectDestroyed(GameObject& object) {
  if (!objectTargets_.contains(object.id().value)) return;
  Busy busy(*this);
  const TweenTarget target(object.id());
  for (Record* r : order_)
    if (r->alive && r->target == target) MarkDead(*r);
}

// ---------------------------------------------------------------- sequences

double TweenSystem::FullLength(const Record& r) const { return r.delay + r.duration * (r.endless() ? 1 : r.loops); }

void TweenSystem::AddToSequence(Record& seq, double at, std::uint64_t childId) {
  Record* c = Find(childId);
  if (!c) {
    spdlog::warn("Tween sequence {}: the tween to add is gone", seq.id);
    return;
  }
  // Climbs from seq through its parents, so adding A to B while B sits inside A is refused, as is
  // adding A to itself.
  for (const Record* p = &seq; p; p = Find(p->parent))
    if (p == c) {
      spdlog::warn("Tween sequence {}: cannot contain itself", seq.id);
      return;
    }
  if (c->parent != 0 || c->started || c->elapsed > 0) {
    spdlog::warn("Tween {} already runs on its own or in a sequence; not added to sequence {}", c->id, seq.id);
    return;
  }
  if (c->endless()) {
    spdlog::warn("Tween {} loops endlessly; inside sequence {} it plays one pass", c->id, seq.id);
    // An endless plain tween never reports an end, so its onComplete would not run.
    c->loops = 1;
  }
  c->parent = seq.id;
  Record::Item item;
  item.start = std::max(0.0, at);
  // Delay and all loops count: delay 0.1, duration 0.3 and 2 loops give 0.7, so placed at 0.5 it
  // stretches the timeline to at least 1.2.
  item.length = FullLength(*c);
  item.child = childId;
  // upper_bound goes past equal starts: 0.3 added to 0, 0.3, 0.5 lands at index 2. Forward stops
  // at the first later start, so the order must hold.
  auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                              [](double s, const Record::Item& i) { return s < i.start; });
  seq.items.insert(pos, std::move(item));
  seq.joinPoint = std::max(0.0, at);
  seq.duration = std::max(seq.duration, std::max(0.0, at) + FullLength(*c));
}

void TweenSystem::AddCallback(Record& seq, double at, std::function<void()> fn) {
  Record::Item item;
  item.start = std::max(0.0, at);
  item.callback = std::move(fn);
  auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                              [](double s, const Record::Item& i) { return s < i.start; });
  // A callback can lengthen the timeline but leaves joinPoint at the last tween added.
  seq.duration = std::max(seq.duration, item.start);
  seq.items.insert(pos, std::move(item));
}

}  // namespace engine
