/*
 * Puts game objects and components through creation, activation, frames, destruction, lookup,
 * scene loads and prefabs, and checks which hooks they receive and in what order. Recorder
 * components append to one shared log, which tests clear between steps so that a comparison covers
 * just what happened since. Hooks caused by a call outside a frame are in the log when the call
 * returns; those of the frame loop need RunFrame or Frames first. Where an object may be gone,
 * tests ask for it by id or name, since its pointer may dangle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// One log for all recorders, so the order of hooks across different components can be compared
// too.
std::vector<std::string> g_log;

// Records every hook it receives as "<name>.<hook>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string n) : n_(std::move(n)) {}
  void Awake() override { g_log.push_back(n_ + ".Awake"); }
  void OnEnable() override { g_log.push_back(n_ + ".OnEnable"); }
  void Start() override { g_log.push_back(n_ + ".Start"); }
  void FixedUpdate() override { g_log.push_back(n_ + ".FixedUpdate"); }
  void Update() override { g_log.push_back(n_ + ".Update"); }
  void LateUpdate() override { g_log.push_back(n_ + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(n_ + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(n_ + ".OnDestroy"); }

 private:
  std::string n_;
};

// Looks up a sibling component in Awake, as components of a template do.
class NeedsSibling : public Component {
 public:
  // The result is stored because only the moment of Awake matters: the same lookup made later
  // would succeed whatever the order of construction.
  void Awake() override { sawSibling = gameObject().GetComponent<Recorder>() != nullptr; }
  bool sawSibling = false;
};

class SceneGraph : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The log is a global and outlives a test, so entries left by an earlier one would spoil the
    // first comparison.
    g_log.clear();
  }
};

TEST_F(SceneGraph, LifecycleOrderOverFirstFrames) {
  auto* go = GameObject::Create("A");
  go->AddComponent<Recorder>("a");
  // On an active object Awake and OnEnable run inside AddComponent itself, while Start waits for
  // the next frame.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_log.clear();
  eng().RunFrame(0.02);  // one fixed step at 0.02
  // Start comes before the first FixedUpdate, not merely before the first Update.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  g_log.clear();
  go->SetActive(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable"}));
  g_log.clear();
  eng().RunFrame(0.02);
  EXPECT_TRUE(g_log.empty());
  go->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnEnable"}));  // no second Awake or Start
  g_log.clear();
  GameObject::Destroy(go);  // outside a frame: immediate
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneGraph, InactiveObjectAwakesOnFirstActivationAndDisabledComponentSkipsOnEnable) {
  auto* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Recorder>("a");
  EXPECT_TRUE(g_log.empty());
  auto* b = go->AddComponent<Recorder>("b");
  // Disabled before its first activation, b still gets Awake below but neither OnEnable nor, in
  // the next frame, Start.
  b->SetEnabled(false);
  go->SetActive(true);
  // Activation finishes one component before the next: a is awake and enabled before b wakes.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake"}));
  g_log.clear();
  eng().RunFrame(0.01);  // no fixed step yet
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneGraph, DestroyInsideFrameIsDeferredToItsEnd) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    bool stillThere = false;
    void Update() override {
      if (!victim) return;
      GameObject::Destroy(victim);
      // Asked right after Destroy in the same Update, so it tells a deferred destruction from an
      // immediate one.
      stillThere = engine::Engine::Get().Resolve(victim->id()) != nullptr;
      // Cleared so that a later Update cannot touch the object once the frame's end has removed
      // it.
      victim = nullptr;
    }
  };
  auto* victim = GameObject::Create("Victim");
  auto* child = GameObject::Create("Child", victim);
  child->AddComponent<Recorder>("child");
  // The id is taken beforehand because the child goes with its parent and its pointer must not be
  // used after the frame.
  const ObjectId childId = child->id();
  auto* k = GameObject::Create("K")->AddComponent<Killer>();
  k->victim = victim;
  g_log.clear();
  eng().RunFrame(0.01);
  EXPECT_TRUE(k->stillThere);
  EXPECT_EQ(eng().Resolve(childId), nullptr);
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "child.OnDestroy"), g_log.end());
}

TEST_F(SceneGraph, DelayedDestroyWaitsScaledTime) {
  auto* go = GameObject::Create("A");
  const ObjectId id = go->id();
  GameObject::Destroy(go, 0.1f);
  Frames(4);  // 0.08 s
  EXPECT_NE(eng().Resolve(id), nullptr);
  Time::SetTimeScale(0);
  Frames(20);
  EXPECT_NE(eng().Resolve(id), nullptr);
  // The 20 frozen frames added no scaled time, so the count still stands at 0.08 s and one more
  // frame of 0.02 s reaches the 0.1 s delay.
  Time::SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(eng().Resolve(id), nullptr);
}

TEST_F(SceneGraph, StaleIdResolvesToNothingAfterSlotReuse) {
  auto* a = GameObject::Create("A");
  const ObjectId old = a->id();
  GameObject::Destroy(a);
  auto* b = GameObject::Create("B");
  // The new object takes over the freed slot, so both ids share an index and must differ in
  // something else for the old one to resolve to nothing.
  EXPECT_EQ(b->id().index(), old.index());
  EXPECT_EQ(eng().Resolve(old), nullptr);
  EXPECT_EQ(eng().Resolve(b->id()), b);
}

TEST_F(SceneGraph, FindByNamePathTagAndType) {
  auto* root = GameObject::Create("A");
  auto* b = GameObject::Create("B", root);
  auto* c = GameObject::Create("C", b);
  c->SetTag("Brick");
  c->AddComponent<Recorder>("c");
  auto* hidden = GameObject::Create("Hidden", root);
  hidden->SetTag("Brick");
  hidden->AddComponent<Recorder>("h");
  // Deactivated last, with the same tag and component type as C, so that each search below has an
  // inactive match to leave out.
  hidden->SetActive(false);

  EXPECT_EQ(GameObject::Find("A/B/C"), c);
  // A bare name matches at any depth, unlike a path.
  EXPECT_EQ(GameObject::Find("C"), c);
  EXPECT_EQ(GameObject::Find("A/Hidden"), nullptr);  // inactive objects are not found
  EXPECT_EQ(GameObject::Find("B/C"), nullptr);       // a path starts at a root
  EXPECT_EQ(root->FindChild("Hidden"), hidden);      // ...but child lookup sees inactive ones
  EXPECT_EQ(root->transform().Find("B/C"), &c->transform());
  EXPECT_EQ(GameObject::FindWithTag("Brick"), c);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Brick").size(), 1u);
  EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 1u);
  // With true the search includes inactive objects, which adds the recorder on Hidden.
  EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(c->Path(), "A/B/C");
}

TEST_F(SceneGraph, WorldTransformComposesThroughParents) {
  auto* p = GameObject::Create("P");
  p->transform().SetLocalPosition({1, 2, 0});
  p->transform().SetLocalRotation(90);
  p->transform().SetLocalScale({2, 2, 1});
  auto* c = GameObject::Create("C", p);
  c->transform().SetLocalPosition({1, 0, 0});
  // The local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (1, 2),
  // which gives (1, 4).
  const Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 4, 1e-5);
  // A world position has to be converted back through the parent: the offset (-1, -2) turned by
  // -90 degrees is (-2, 1), and divided by the scale 2 it is stored as the local (-1, 0.5).
  c->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(c->transform().position().x, 0, 1e-5);
  EXPECT_NEAR(c->transform().position().y, 0, 1e-5);
  // Re-parenting keeps the world pose.
  c->transform().SetLocalRotation(720);  // turns beyond 360 are kept
  // The parent's 90 plus the local 720, not reduced to a single turn.
  EXPECT_FLOAT_EQ(c->transform().rotation(), 810);
  c->SetParent(nullptr);
  EXPECT_NEAR(c->transform().position().x, 0, 1e-5);
  EXPECT_FLOAT_EQ(c->transform().rotation(), 810);
  // Without a parent the local scale has to carry the 2 that came from above.
  EXPECT_FLOAT_EQ(c->transform().localScale().x, 2);
}

TEST_F(SceneGraph, SceneLoadReplacesObjectsButKeepsPersistentOnes) {
  eng().scenes().Register("One", [](Scene&) { GameObject::Create("FromOne")->AddComponent<Recorder>("one"); });
  eng().scenes().Register("Two", [](Scene&) { GameObject::Create("FromTwo"); });
  // Outside a frame the load is complete on return, so the next lines can rely on the scene's
  // objects.
  eng().scenes().LoadScene("One");
  auto* keep = GameObject::Create("Keep");
  GameObject::DontDestroyOnLoad(keep);
  EXPECT_EQ(eng().scenes().activeScene()->name(), "One");
  eng().scenes().LoadScene("Two");
  EXPECT_EQ(GameObject::Find("FromOne"), nullptr);
  EXPECT_NE(GameObject::Find("FromTwo"), nullptr);
  EXPECT_EQ(GameObject::Find("Keep"), keep);
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "one.OnDestroy"), g_log.end());
  EXPECT_THROW(eng().scenes().LoadScene("Nope"), std::out_of_range);
}

TEST_F(SceneGraph, LoadRequestedDuringFrameHappensAtItsEndAndAsyncOnALaterFrame) {
  eng().scenes().Register("S", [](Scene&) { GameObject::Create("InS"); });
  static bool foundDuringFrame;
  // A local struct cannot use the test's automatic variables, hence the static. It starts as true
  // so that false afterwards also proves that Update ran.
  foundDuringFrame = true;
  struct Loader : Component {
    void Update() override {
      engine::Engine::Get().scenes().LoadScene("S");
      foundDuringFrame = GameObject::Find("InS") != nullptr;
    }
  };
  GameObject::Create("L")->AddComponent<Loader>();
  eng().RunFrame(0.02);
  EXPECT_FALSE(foundDuringFrame);
  // The loader belonged to the replaced contents and went with them, though its own Update had
  // asked for the load.
  EXPECT_EQ(GameObject::Find("L"), nullptr);
  EXPECT_EQ(eng().scenes().activeScene()->name(), "S");

  eng().scenes().Register("T", [](Scene&) { GameObject::Create("InT"); });
  auto op = eng().scenes().LoadSceneAsync("T");
  EXPECT_FALSE(op->isDone);
  eng().RunFrame(0.02);
  int frames = 1;
  // The exact frame is left open; the limit of 5 keeps a load that never finishes from hanging the
  // test.
  while (!op->isDone && frames < 5) {
    eng().RunFrame(0.02);
    ++frames;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_GE(frames, 1);
  EXPECT_NE(GameObject::Find("InT"), nullptr);
}

TEST_F(SceneGraph, PrefabAwakesAfterWholeTreeExists) {
  // AddComponent on a live object wakes the component at once, so a factory run that way would
  // call NeedsSibling's Awake before the Recorder exists. Instantiate has to hold back Awake until
  // the factory has built everything.
  eng().prefabs().Register("Prefabs/Thing", [](GameObject* parent) {
    auto* root = GameObject::Create("Thing", parent);
    auto* n = root->AddComponent<NeedsSibling>();
    (void)n;
    root->AddComponent<Recorder>("r");  // added after NeedsSibling, yet visible in its Awake
    GameObject::Create("Look", root);
    return root;
  });
  auto* t = eng().prefabs().Instantiate("Prefabs/Thing");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->GetComponent<NeedsSibling>()->sawSibling);
  EXPECT_NE(t->FindChild("Look"), nullptr);
  // An unknown prefab gives a null pointer, whereas an unknown scene name throws.
  EXPECT_EQ(eng().prefabs().Instantiate("Prefabs/Missing"), nullptr);
}

TEST_F(SceneGraph, DestroyedComponentIsGoneFromLookupsAndGetsHooks) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>("r");
  g_log.clear();
  // Destroys only the component; its object lives on and can take another of the same type.
  GameObject::Destroy(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
  go->AddComponent<Recorder>("fresh");
  EXPECT_NE(go->GetComponent<Recorder>(), nullptr);
}

}  // namespace
