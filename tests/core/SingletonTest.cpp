/*
 * Checks how the two singleton bases, Single and Singleton, find, create and give up their one
 * instance. A lookup uses a component already in the scene or else creates an object under a
 * shared "Singleton" parent, and after destruction it returns null. Small local types stand for
 * real managers, and captured log lines show which path a lookup took. The instance is held per
 * type, so the order of lookup, destruction and frame within a test matters.
 */
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "core/Singleton.h"
#include "engine/platform/LogCapture.h"

namespace {

class PortLike : public qb::Single<PortLike> {};
// Looks itself up while it is being created, as managers that register themselves do.
class EagerLike : public qb::Single<EagerLike> {
 public:
  // Runs during creation, inside the first ins() call. The nested lookup must return this very
  // object; otherwise it would start creating a second one.
  void Awake() override { sawItselfAsInstance = ins() == this; }
  bool sawItselfAsInstance = false;
};
class SoundLike : public qb::Singleton<SoundLike> {};

// Compared character for character with the log, so the spelling and spacing here must match the
// messages exactly. Single adds a colour tag that Singleton lacks.
const std::string kSingleQuit =
    "<color=blue>[Singleton]</color> Instance 'PortLike' already destroyed on application quit. Won't create "
    "again - returning null.";
const std::string kSingletonQuit =
    "[Singleton] Instance 'SoundLike' already destroyed on application quit. Won't create again - returning null.";
const std::string kTwoSingle =
    "<color=blue>[Singleton]</color> Something went really wrong  - there should never be more than 1 singleton! "
    "Reopenning the scene might fix it.";
const std::string kTwoSingleton =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene "
    "might fix it.";

class Singletons : public core_test::CoreTest {
 protected:
  // Counts messages equal to the whole text; each match adds 1 because the comparison result
  // converts to a number.
  std::size_t Lines(const engine::LogCapture& log, const std::string& exact) {
    std::size_t n = 0;
    for (const auto& m : log.Messages()) n += m == exact;
    return n;
  }
  // For messages whose ending is not fixed by the test. Searching backwards from position 0 can
  // match only at the very start, so a prefix found later in a line does not count.
  std::size_t LinesStarting(const engine::LogCapture& log, const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& m : log.Messages()) n += m.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(Singletons, FirstLookupCreatesOneObjectUnderTheSurvivingSingletonObject) {
  engine::LogCapture log;
  PortLike* first = PortLike::ins();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "PortLike");
  ASSERT_NE(first->gameObject().parent(), nullptr);
  EXPECT_EQ(first->gameObject().parent()->name(), "Singleton");
  EXPECT_EQ(LinesStarting(log, "<color=blue>[Singleton]</color> An instance of PortLike"), 1u);

  // Removes the creation message, so any line found below must come from a repeated lookup.
  log.Clear();
  EXPECT_EQ(PortLike::ins(), first);
  EXPECT_EQ(PortLike::instance(), first);
  EXPECT_TRUE(log.Messages().empty());  // the stored instance comes back quietly

  // Another type joins the same "Singleton" object; Singleton<T> never logs its lookups.
  SoundLike* sound = SoundLike::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->gameObject().parent(), first->gameObject().parent());
  EXPECT_TRUE(log.Messages().empty());
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<PortLike>().size(), 1u);

  EagerLike* eager = EagerLike::ins();
  ASSERT_NE(eager, nullptr);
  EXPECT_TRUE(eager->sawItselfAsInstance);  // its Awake already sees it as the instance
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<EagerLike>().size(), 1u);

  // Both survive a scene change.
  eng().scenes().Register("Next", [](engine::Scene&) { engine::GameObject::Create("Floor"); });
  // "Next" builds nothing but a floor, so the singletons found afterwards were carried over and
  // not built by the scene.
  eng().scenes().LoadScene("Next");
  EXPECT_EQ(PortLike::ins(), first);
  EXPECT_EQ(SoundLike::Instance(), sound);
  EXPECT_EQ(engine::GameObject::Find("Singleton/SoundLike"), &sound->gameObject());
}

TEST_F(Singletons, AComponentAlreadyInTheSceneIsUsed) {
  auto* placed = engine::GameObject::Create("PortInScene")->AddComponent<PortLike>();
  // Capturing starts after the component is placed, so the log holds what the lookup wrote. The
  // absent "Singleton" object shows that nothing was created.
  engine::LogCapture log;
  EXPECT_EQ(PortLike::ins(), placed);
  EXPECT_EQ(Lines(log, "<color=blue>[Singleton]</color> Using instance already created: PortInScene"), 1u);
  EXPECT_EQ(engine::GameObject::Find("Singleton"), nullptr);
}

TEST_F(Singletons, MoreThanOneComponentIsAnErrorAndTheFirstIsUsed) {
  // Order matters: One and S1 are created first, and they are the ones the lookups must return.
  auto* one = engine::GameObject::Create("One")->AddComponent<PortLike>();
  engine::GameObject::Create("Two")->AddComponent<PortLike>();
  auto* s1 = engine::GameObject::Create("S1")->AddComponent<SoundLike>();
  engine::GameObject::Create("S2")->AddComponent<SoundLike>();
  engine::LogCapture log;
  EXPECT_EQ(PortLike::ins(), one);
  EXPECT_EQ(SoundLike::Instance(), s1);
  EXPECT_EQ(Lines(log, kTwoSingle), 1u);
  EXPECT_EQ(Lines(log, kTwoSingleton), 1u);
  EXPECT_EQ(log.Count(engine::Logging::Level::err), 2u);
}

TEST_F(Singletons, OnceDestroyedNoInstanceIsHandedOutAgain) {
  SoundLike* sound = SoundLike::Instance();
  PortLike* port = PortLike::ins();
  engine::GameObject::Destroy(&sound->gameObject());
  engine::GameObject::Destroy(&port->gameObject());
  // Destruction is completed by the frame, so the lookups below come after both objects are gone.
  Frame();

  engine::LogCapture log;
  EXPECT_EQ(SoundLike::Instance(), nullptr);
  EXPECT_EQ(PortLike::ins(), nullptr);
  EXPECT_FALSE(PortLike::HasInstance());
  EXPECT_TRUE(PortLike::IsDestroyed());
  // One line per failed lookup: HasInstance and IsDestroyed report the state without logging the
  // message again.
  EXPECT_EQ(Lines(log, kSingletonQuit), 1u);
  EXPECT_EQ(Lines(log, kSingleQuit), 1u);
  EXPECT_EQ(log.Count(engine::Logging::Level::warn), 2u);
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<SoundLike>().empty());  // nothing was recreated
}

TEST_F(Singletons, ApplicationQuitEndsSingleInstances) {
  ASSERT_NE(PortLike::ins(), nullptr);
  Frame();
  // No object is destroyed by the test here; the quit broadcast alone must make later lookups
  // return null.
  eng().BroadcastApplicationQuit();
  engine::LogCapture log;
  EXPECT_EQ(PortLike::ins(), nullptr);
  EXPECT_EQ(Lines(log, kSingleQuit), 1u);
}

}  // namespace
