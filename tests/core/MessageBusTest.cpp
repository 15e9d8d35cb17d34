#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "core/MessageManager.h"

using qb::MessageID;
using qb::MessageManager;
using qb::MessageSender;

namespace {

std::vector<std::string> g_calls;

void FreeHandler(MessageSender, const std::any&) { g_calls.push_back("free"); }

// A subscriber with a few handlers that log their calls.
class Listener {
 public:
  explicit Listener(std::string name) : name_(std::move(name)) {}
  void MessageA(MessageSender, const std::any&) { g_calls.push_back(name_ + ".A"); }
  void MessageB(MessageSender, const std::any&) { g_calls.push_back(name_ + ".B"); }
  void MessageScore(MessageSender, const std::any& args) {
    g_calls.push_back(name_ + ".score=" + std::to_string(std::any_cast<int>(args)));
  }
  void MessageUnsubscribeSelf(MessageSender, const std::any&) {
    g_calls.push_back(name_ + ".self");
    MessageManager::Instance().Unsubscribe(MessageID::Play_Start, this, &Listener::MessageUnsubscribeSelf);
  }
  void MessageNested(MessageSender, const std::any&) {
    g_calls.push_back(name_ + ".outer");
    MessageManager::Instance().Send(MessageID::Play_Touch_Up);
  }

 private:
  std::string name_;
};

class ListenerComponent : public engine::Component {
 public:
  void Awake() override {
    MessageManager::Instance().Subscribe(MessageID::Play_Start, this, &ListenerComponent::MessageStart);
  }
  void MessageStart(MessageSender, const std::any&) { ++calls; }
  int calls = 0;
};

class MessageBus : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    g_calls.clear();
  }
  MessageManager& bus() { return MessageManager::Instance(); }
  Listener a{"a"}, b{"b"}, c{"c"};
};

TEST_F(MessageBus, HandlersAreIdentifiedByTargetAndMethodNotByDelegateObject) {
  bus().Subscribe(MessageID::Play_Start, &a, &Listener::MessageA);
  bus().Subscribe(MessageID::Play_Start, &b, &Listener::MessageA);
  bus().Subscribe(MessageID::Play_Start, &a, &Listener::MessageA);  // twice: called twice
  bus().Send(MessageID::Play_Start);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.A", "b.A", "a.A"}));

  // A delegate built afresh for (a, MessageA) removes the LAST equal one; other methods and targets stay.
  bus().Unsubscribe(MessageID::Play_Start, qb::MessageDelegate::Bind(&a, &Listener::MessageB));
  bus().Unsubscribe(MessageID::Play_Start, qb::MessageDelegate::Bind(&c, &Listener::MessageA));
  bus().Unsubscribe(MessageID::Play_Start, qb::MessageDelegate::Bind(&a, &Listener::MessageA));
  g_calls.clear();
  bus().Send(MessageID::Play_Start);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.A", "b.A"}));

  // Lambdas are equal by (target, key).
  int hits = 0;
  auto make = [&] { return qb::MessageDelegate::Make(&hits, 7, [&](MessageSender, const std::any&) { ++hits; }); };
  bus().Subscribe(MessageID::Play_Pause, make());
  bus().Unsubscribe(MessageID::Play_Pause, make());
  bus().Send(MessageID::Play_Pause);
  EXPECT_EQ(hits, 0);

  // Free functions are identified by their address.
  g_calls.clear();
  bus().Subscribe(MessageID::Play_Resume, qb::MessageDelegate::Bind(&FreeHandler));
  bus().Subscribe(MessageID::Play_Resume, qb::MessageDelegate::Bind(&FreeHandler));
  bus().Unsubscribe(MessageID::Play_Resume, qb::MessageDelegate::Bind(&FreeHandler));
  bus().Send(MessageID::Play_Resume);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"free"}));
}

TEST_F(MessageBus, ADispatchRunsOverTheListItStartedWith) {
  bus().Subscribe(MessageID::Play_Start, &a, &Listener::MessageUnsubscribeSelf);
  bus().Subscribe(MessageID::Play_Start, &b, &Listener::MessageA);
  int added = 0;
  bus().Subscribe(MessageID::Play_Start, qb::MessageDelegate::Make(&added, 1, [&](MessageSender, const std::any&) {
                    // A handler subscribed during the dispatch only hears later sends.
                    bus().Subscribe(MessageID::Play_Start, &c, &Listener::MessageA);
                  }));
  bus().Send(MessageID::Play_Start);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.self", "b.A"}));

  g_calls.clear();
  bus().Send(MessageID::Play_Start);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.A", "c.A"}));
}

TEST_F(MessageBus, NestedSendsAreDispatchedBeforeTheNextOuterHandler) {
  bus().Subscribe(MessageID::Play_Touch_Down, &a, &Listener::MessageNested);
  bus().Subscribe(MessageID::Play_Touch_Down, &b, &Listener::MessageA);
  bus().Subscribe(MessageID::Play_Touch_Up, &c, &Listener::MessageB);
  bus().Subscribe(MessageID::Play_Touch_Up, &b, &Listener::MessageB);
  bus().Send(MessageID::Play_Touch_Down);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.outer", "c.B", "b.B", "b.A"}));
}

TEST_F(MessageBus, AFailingHandlerStopsItsDispatchAndReachesThePublisher) {
  bus().Subscribe(MessageID::Play_Normal_Score, &a, &Listener::MessageA);
  bus().Subscribe(MessageID::Play_Normal_Score, &b, &Listener::MessageScore);
  bus().Subscribe(MessageID::Play_Normal_Score, &c, &Listener::MessageA);

  bus().Send(MessageID::Play_Normal_Score, nullptr, 10);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.A", "b.score=10", "c.A"}));

  struct Case {
    const char* what;
    std::any payload;
  };
  for (const Case& k : {Case{"no payload", std::any{}}, Case{"a float for an int", std::any{10.0f}},
                        Case{"a 64-bit int for an int", std::any{std::int64_t{10}}}}) {
    SCOPED_TRACE(k.what);
    g_calls.clear();
    EXPECT_THROW(bus().Send(MessageID::Play_Normal_Score, nullptr, k.payload), std::bad_any_cast);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.A"}));  // c was skipped
  }
  // The bus itself is unharmed.
  g_calls.clear();
  bus().Send(MessageID::Play_Normal_Score, nullptr, 20);
  EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(MessageBus, EntriesUnsubscribingAndClear) {
  EXPECT_FALSE(bus().HasEntry(MessageID::Play_Start));
  bus().Unsubscribe(MessageID::Play_Start, qb::MessageDelegate::Bind(&a, &Listener::MessageA));  // nothing to do
  bus().Send(MessageID::Play_Start);                                                             // nobody listens
  EXPECT_FALSE(bus().HasEntry(MessageID::Play_Start));

  bus().Subscribe(MessageID::Play_Start, &a, &Listener::MessageA);
  bus().Unsubscribe(MessageID::Play_Start, &a, &Listener::MessageA);
  EXPECT_TRUE(bus().HasEntry(MessageID::Play_Start));  // an emptied list stays as an entry
  EXPECT_EQ(bus().HandlerCount(MessageID::Play_Start), 0u);

  for (int id = 0; id < 80; ++id) bus().Subscribe(static_cast<MessageID>(id), &a, &Listener::MessageA);
  bus().Clear();
  for (int id = 0; id < 80; ++id) bus().Send(static_cast<MessageID>(id));
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(bus().HasEntry(MessageID::Diamond_Effect));
}

TEST_F(MessageBus, SendCountsAndNamesForScripts) {
  EXPECT_EQ(bus().SentCount("Play_Ball_All_Stop"), std::optional<std::uint64_t>(0));
  bus().Send(MessageID::Play_Ball_All_Stop);  // counted even without subscribers
  bus().Subscribe(MessageID::Play_Ball_All_Stop, &a, &Listener::MessageA);
  bus().Send(MessageID::Play_Ball_All_Stop);
  EXPECT_EQ(bus().SentCount("Play_Ball_All_Stop"), std::optional<std::uint64_t>(2));
  EXPECT_EQ(bus().SentCount(MessageID::Play_Ball_All_Stop), 2u);
  EXPECT_EQ(bus().SentCount("Play_Ball_AllStop"), std::nullopt);
  EXPECT_EQ(bus().SentCount(""), std::nullopt);

  // Every number has its own name and back.
  for (int id = 0; id < 80; ++id) {
    const auto name = qb::ToName(static_cast<MessageID>(id));
    ASSERT_FALSE(name.empty()) << id;
    EXPECT_EQ(qb::MessageIDFromName(name), static_cast<MessageID>(id)) << name;
  }
  EXPECT_TRUE(qb::ToName(static_cast<MessageID>(80)).empty());
  // Spot checks of numbers that other code and saves rely on.
  const std::pair<const char*, int> known[] = {{"Tween_All_Kill", 0},
                                               {"Shop_Buy_ItemListRefrash", 6},
                                               {"Play_Ball_Shot", 19},
                                               {"Play_Brick_Ready", 31},
                                               {"Play_Brick_Remove", 38},
                                               {"Play_Brick_Destroy", 39},
                                               {"Play_Effect_Collison_Wall", 41},
                                               {"Play_Boss_ShotClearDirenction", 59},
                                               {"Play_GameOver", 69},
                                               {"BossStage_Loading", 74},
                                               {"Popup_Open", 75},
                                               {"Diamond_Effect", 79}};
  for (const auto& [name, number] : known)
    EXPECT_EQ(qb::MessageIDFromName(name), static_cast<MessageID>(number)) << name;
}

TEST_F(MessageBus, PayloadsAndSenderReachEveryHandler) {
  engine::GameObject* brickObject = engine::GameObject::Create("Brick");
  auto* brick = brickObject->AddComponent<ListenerComponent>();
  MessageSender seen = nullptr;
  MessageID removal{};
  bus().Subscribe(MessageID::Play_Brick_Remove,
                  qb::MessageDelegate::Make(this, 1, [&](MessageSender sender, const std::any& args) {
                    seen = sender;
                    removal = std::any_cast<MessageID>(args);
                  }));
  bus().Send(MessageID::Play_Brick_Remove, brick, MessageID::Play_Brick_Destroy);
  EXPECT_EQ(dynamic_cast<ListenerComponent*>(seen), brick);
  EXPECT_EQ(removal, MessageID::Play_Brick_Destroy);

  std::vector<float> angles;
  bus().Subscribe(MessageID::Play_Ball_Shot,
                  qb::MessageDelegate::Make(this, 2, [&](MessageSender, const std::any& args) {
                    angles = std::any_cast<const std::vector<float>&>(args);
                  }));
  bus().Send(MessageID::Play_Ball_Shot, nullptr, std::vector<float>{-12.5f, 30});
  EXPECT_EQ(angles, (std::vector<float>{-12.5f, 30}));
}

TEST_F(MessageBus, AHandlerWhoseComponentWasFreedIsNoLongerCalled) {
  // A component destroyed without unsubscribing stays listed until Clear, but the bus must not call
  // into freed memory (AddressSanitizer would catch it here).
  auto* go = engine::GameObject::Create("Ball");
  auto* listener = go->AddComponent<ListenerComponent>();
  bus().Send(MessageID::Play_Start);
  EXPECT_EQ(listener->calls, 1);
  engine::GameObject::Destroy(go);
  Frame();
  EXPECT_EQ(bus().HandlerCount(MessageID::Play_Start), 1u);
  EXPECT_NO_THROW(bus().Send(MessageID::Play_Start));

  // A new one subscribes normally alongside the stale entry.
  auto* again = engine::GameObject::Create("Ball")->AddComponent<ListenerComponent>();
  bus().Send(MessageID::Play_Start);
  EXPECT_EQ(again->calls, 1);
}

}  // namespace
