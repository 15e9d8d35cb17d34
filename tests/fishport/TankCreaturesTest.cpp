// The tank's creatures on their real templates: swimming on the circle whatever their size, picture
// strips, the new-creature sparkle, a touch that pays, the dragon's body growing and freezing.
#include <cmath>

#include "PortFixture.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Picture.h"
#include "fishport/PortRules.h"
#include "fishport/tank/CreatureLooks.h"
#include "fishport/tank/CreatureTemplates.h"
#include "fishport/tank/DragonLogic.h"
#include "fishport/tank/GameCharterAni.h"

namespace {

using namespace qb;
using port_test::PortFixture;

// Creatures are built in two ways here: Fish_Create and NoDragon_Create make a new one straight in
// the tank, while saving, Init and ShowFishObjects rebuild stored ones. The second way is needed
// for records made with Add, whose objects appear only then.
class TankCreaturesTest : public PortFixture {
 protected:
  // The templates have to be registered before a test builds its first creature.
  void SetUp() override {
    PortFixture::SetUp();
    RegisterCreatureTemplates();
  }
  void Frames(int n) {
    // Fifty frames make one second.
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame(0.02);
  }
  // The swimming part sits at a different path by kind: CharterAni in a fish, HeadBox/HeadAni in a
  // dragon, whose body follows its head.
  static GameCharterAni* Wander(const FishRecord& r, const char* child) {
    return r->NowFishObject()->FindChild(child)->GetComponent<GameCharterAni>();
  }
  static DragonLogic* Body(const FishRecord& r) { return r->NowFishObject()->GetComponent<DragonLogic>(); }
  static std::string Sprite(engine::ObjectId id) { return engine::Live(id)->GetComponent<engine::Picture>()->sprite(); }
};

TEST_F(TankCreaturesTest, EverySwimTargetLiesOnTheCircleWhateverTheCreaturesSize) {
  for (int size = 0; size < 3; ++size) port().Fish_Create(size, tank);
  port().NoDragon_Create(tank);
  for (int step = 0; step < 400; ++step) {
    Frames(1);
    for (int k = 0; k < 4; ++k) {
      const FishRecord& r = List(k).back();
      GameCharterAni* wander = Wander(r, k < 3 ? "CharterAni" : "HeadBox/HeadAni");
      // EndPos is in the tank's units, so one radius of 2 holds for all four creatures.
      EXPECT_NEAR(std::hypot(wander->EndPos.x, wander->EndPos.y), 2.0f, 1e-4f);
    }
  }
  // In the tank's units the large fish swims as far out as the small one: 2 units from the centre.
  GameCharterAni* large = Wander(List(2).back(), "CharterAni");
  large->ChooseTarget();
  // Finishes the swim at once, so the position read next is the target itself.
  engine::Tweens().Kill(&large->gameObject(), true);
  const engine::Vec3 p = large->transform().localPosition();
  // The large fish is drawn at 1.2 times the size, so its local distance is 2 / 1.2, about 1.67,
  // and has to be scaled back.
  EXPECT_NEAR(std::hypot(p.x, p.y) * 1.2f, 2.0f, 1e-3f);
}

TEST_F(TankCreaturesTest, ASlowSwimmerPicksANewTargetOnlyNearItsTarget) {
  port().Fish_Create(0, tank);
  GameCharterAni* wander = Wander(List(0).back(), "CharterAni");
  // MoveSpeed is the length of a swim in seconds, so a larger value is slower. It is set before
  // ChooseTarget so that the new swim uses it.
  wander->MoveSpeed = 130;
  wander->ChooseTarget();
  const engine::Vec2 target = wander->EndPos;
  Frames(200);  // four seconds of a 130-second swim
  EXPECT_EQ(wander->EndPos.x, target.x);
  EXPECT_EQ(wander->EndPos.y, target.y);
}

TEST_F(TankCreaturesTest, PicturesFlipThroughTheStripAndTheShadowFollows) {
  port().Fish_Create(0, tank);
  GameCharterAni* wander = Wander(List(0).back(), "CharterAni");
  ASSERT_EQ(wander->Image_Ani.size(), 4u);
  std::vector<std::string> seen;
  for (int i = 0; i < 60 && seen.size() < 5; ++i) {
    Frames(1);
    const std::string now = Sprite(wander->MyImage);
    // Only changes are noted, since one picture stays up for several frames. The shadow is
    // compared on every frame, so it may not lag behind by even one.
    if (seen.empty() || seen.back() != now) seen.push_back(now);
    EXPECT_EQ(Sprite(wander->ShadowSpr), now);
  }
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[4], seen[0]);  // 0, 1, 2, 1, 0
  EXPECT_EQ(seen[1], seen[3]);
}

TEST_F(TankCreaturesTest, ANewCreatureSparklesForThreeSecondsAndARebuiltOneDoesNot) {
  port().Fish_Create(0, tank);
  GameCharterAni* wander = Wander(List(0).back(), "CharterAni");
  Frames(2);
  EXPECT_TRUE(engine::Live(wander->NewEffect)->activeSelf());
  Frames(140);  // 2.84 s
  EXPECT_TRUE(engine::Live(wander->NewEffect)->activeSelf());
  // 3.24 seconds in all, past the three the sparkle lasts.
  Frames(20);
  EXPECT_FALSE(engine::Live(wander->NewEffect)->activeSelf());
  EXPECT_FALSE(wander->NewCharter);

  // Loads the stored record and builds a second object for it, which must not pass for a new
  // creature.
  port().Init();
  port().ShowFishObjects(tank);
  Frames(2);
  EXPECT_FALSE(engine::Live(Wander(List(0).back(), "CharterAni")->NewEffect)->activeSelf());
}

TEST_F(TankCreaturesTest, ATouchPaysDragonBalls) {
  port().Fish_Create(0, tank);
  Wander(List(0).back(), "CharterAni")->OnfishTouch(1);
  port().NoDragon_Create(tank);
  Wander(List(3).back(), "HeadBox/HeadAni")->OnfishTouch(3);
  // Each touch pays the number it is given: 1 + 3.
  EXPECT_EQ(port().GamePoint(), 4.0f);
}

TEST_F(TankCreaturesTest, ADeadFishShowsItsDeadLook) {
  Add(0, -kHour);
  Add(0, kHour);
  port().saveingFish();
  port().Init();
  port().ShowFishObjects(tank);
  EXPECT_TRUE(List(0)[0]->NowFishObject()->GetComponent<FishStateScript>()->dead());
  EXPECT_FALSE(List(0)[1]->NowFishObject()->GetComponent<FishStateScript>()->dead());
  EXPECT_TRUE(List(0)[0]->NowFishObject()->FindChild("CharterAni/DieFihs")->activeSelf());
  EXPECT_FALSE(List(0)[0]->NowFishObject()->FindChild("CharterAni/NoDie")->activeSelf());
}

TEST_F(TankCreaturesTest, ALittleDragonsBodyHasASegmentPerLevelAndGrowsWithALevelUp) {
  port().NoDragon_Create(tank);
  const FishRecord little = List(3).back();
  DragonLogic* body = Body(little);
  Frames(20);
  ASSERT_EQ(body->Body.size(), 6u);  // five segments and the tail
  EXPECT_EQ(Sprite(body->Body.back()),
            fmt::format("Textures/FishingPort/dragon_tail/No_DragonTail_{}", little->FishId));
  // Exactly the ten living large fish that one level costs.
  AddMany(2, 10, 20 * kHour);
  EXPECT_EQ(port::LevelUp(3, 0), port::LevelUpResult::LevelledUp);
  Frames(10);
  ASSERT_EQ(body->Body.size(), 7u);
  // Entry 5 was the tail before; the new segment went in ahead of it.
  EXPECT_EQ(Sprite(body->Body[5]), fmt::format("Textures/FishingPort/dragon_body/No_DragonBody_{}", little->FishId));
  // Each entry follows the one before it, keeping behind it.
  Frames(100);
  for (std::size_t i = 1; i < body->Body.size(); ++i) {
    const auto a = engine::Live(body->Body[i - 1])->transform().localPosition();
    const auto b = engine::Live(body->Body[i])->transform().localPosition();
    EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 1.0f) << i;
    // A larger z lies further back, so each segment is drawn behind the one before it.
    EXPECT_GT(b.z, a.z);
  }
}

TEST_F(TankCreaturesTest, ADeadDragonFreezesASecondAfterItIsBuiltAndARevivalThawsIt) {
  Add(4, -kHour, 6);
  port().saveingFish();
  port().Init();
  port().ShowFishObjects(tank);
  const FishRecord dragon = List(4)[0];
  DragonLogic* body = Body(dragon);
  // 0.9 seconds, just short of the freeze; the ten frames after it bring 1.1.
  Frames(45);
  EXPECT_FALSE(body->Frozen);
  Frames(10);
  ASSERT_TRUE(body->Frozen);
  EXPECT_EQ(Sprite(body->HeadPos), "Textures/FishingPort/dragon_Head/DragonHead_6");
  EXPECT_EQ(Sprite(body->Body.back()), "Textures/FishingPort/dragon_tail/DragonTail_6");
  // The frozen head drifts on a swim of 130 seconds, against 10 for a living dragon.
  EXPECT_EQ(engine::Live(body->HeadPos)->GetComponent<GameCharterAni>()->MoveSpeed, 130.0f);

  port().SetGamePoint(port::REVIVE_ONE_PRICE);
  ASSERT_TRUE(port::ReviveOne(4, 0));
  // No frame runs between the payment and this check, so the revival itself has to thaw the body
  // and put back the pictures chosen by FishId.
  EXPECT_FALSE(body->Frozen);
  EXPECT_EQ(Sprite(body->HeadPos), fmt::format("Textures/FishingPort/dragon_Head/DragonHead_{}", dragon->FishId));
  EXPECT_EQ(Sprite(body->Body[0]), fmt::format("Textures/FishingPort/dragon_body/DragonBody_{}", dragon->FishId));
  EXPECT_EQ(engine::Live(body->HeadPos)->GetComponent<GameCharterAni>()->MoveSpeed, 10.0f);
}

}  // namespace
