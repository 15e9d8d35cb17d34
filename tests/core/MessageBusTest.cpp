/*
 * Exercises the message bus from both ends: compile-time checks of which payloads and handlers a
 * message id admits, then runtime checks of dispatch. Handlers append to one shared log, so the
 * tests can compare the exact order of calls across several owners. Most of the runtime rules
 * follow from one idea: a send works through the list of handlers as it was when the send began,
 * even if handlers subscribe, unsubscribe, clear the bus or send again meanwhile. Owners that are
 * freed are the exception, as their subscriptions end at once.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "core/MessageManager.h"
#include "engine/Engine.h"

using qb::MessageID;
using qb::MessageManager;
using qb::MessageSender;

namespace {

// Shared by all listeners, so that the order between different owners shows. It outlives a single
// test and has to be emptied in SetUp.
std::vector<std::string> g_calls;

// A subscriber with a few handlers that log their calls.
class Listener : public qb::MessageSubscriber {
 public:
  explicit Listener(std::string name) : name_(std::move(name)) {}
  void MessageA(MessageSender) { g_calls.push_back(name_ + ".A"); }
  void MessageB(MessageSender) { g_calls.push_back(name_ + ".B"); }
  // A negative score throws before anything is logged, so a failed call leaves no trace of this
  // listener in the log.
  void MessageScore(MessageSender, int score) {
    if (score < 0) throw std::runtime_error("negative score");
    g_calls.push_back(name_ + ".score=" + std::to_string(score));
  }
  // Removes itself while the bus is still calling it, which must not disturb the handlers that
  // follow.
  void MessageUnsubscribeSelf(MessageSender) {
    g_calls.push_back(name_ + ".self");
    MessageManager::Instance().Unsubscribe<MessageID::Play_Start>(this, &Listener::MessageUnsubscribeSelf);
  }
  // Logs before it sends, so the entries of the inner message appear after this one.
  void MessageNested(MessageSender) {
    g_calls.push_back(name_ + ".outer");
    MessageManager::Instance().Send<MessageID::Play_Touch_Up>();
  }

 private:
  std::string name_;
};

// Subscribes in Awake and deliberately has no matching Unsubscribe: the bus has to drop the
// subscription when the component is freed.
class ListenerComponent : public engine::Component {
 public:
  void Awake() override {
    MessageManager::Instance().Subscribe<MessageID::Play_Start>(this, &ListenerComponent::MessageStart);
  }
  void MessageStart(MessageSender) { ++calls; }
  int calls = 0;
};

// What the bus accepts is decided by the message id at compile time.
using qb::CanSend;
using qb::CanSubscribe;
// The payload type must match exactly. Conversions that C++ would do silently are refused, even
// the lossless one from int to int64.
static_assert(CanSend<MessageID::Play_Normal_Score, int>);
static_assert(!CanSend<MessageID::Play_Normal_Score, float>);
static_assert(!CanSend<MessageID::Play_Normal_Score, std::int64_t>);
static_assert(!CanSend<MessageID::Play_Normal_Score>, "a payload message needs its payload");
static_assert(CanSend<MessageID::Play_Start>);
static_assert(!CanSend<MessageID::Play_Start, int>, "a message without payload takes none");
static_assert(CanSend<MessageID::Play_Ball_Shot, std::vector<float>>);
static_assert(!CanSend<MessageID::Play_Ball_Shot, std::vector<int>>);
static_assert(!CanSend<MessageID::Play_Touch_Drag, double>);
static_assert(CanSend<MessageID::Play_Boss_GameOver, std::int64_t>);
static_assert(!CanSend<MessageID::Play_Boss_GameOver, int>);
// Adding const to the pointer is the one conversion shown to be accepted; the record type still
// has to be the right one.
static_assert(CanSend<MessageID::Shop_Buy_Item, qb::ItemData*>, "a record may be sent through a non-const pointer");
static_assert(!CanSend<MessageID::Shop_Buy_Item, qb::CharacterData*>);
// An enum payload cannot be replaced by its number.
static_assert(!CanSend<MessageID::Popup_Open, int>);
static_assert(CanSend<MessageID::Popup_Open, qb::PopupKind>);

static_assert(CanSubscribe<MessageID::Play_Normal_Score, Listener, decltype(&Listener::MessageScore)>);
// Taking the payload by value or by const reference makes no difference; the type behind it does.
static_assert(CanSubscribe<MessageID::Play_Normal_Score, Listener, void (Listener::*)(MessageSender, const int&)>);
static_assert(!CanSubscribe<MessageID::Play_Normal_Score, Listener, void (Listener::*)(MessageSender, float)>);
static_assert(
    !CanSubscribe<MessageID::Play_Normal_Score, Listener, void (Listener::*)(MessageSender, const std::int64_t&)>);
static_assert(CanSubscribe<MessageID::Play_Normal_Score, Listener, decltype(&Listener::MessageA)>,
              "a handler may ignore the payload");
// The reverse of ignoring a payload: a handler cannot ask for one that the message does not carry.
static_assert(!CanSubscribe<MessageID::Play_Start, Listener, decltype(&Listener::MessageScore)>);
static_assert(
    !CanSubscribe<MessageID::Play_Ball_Shot, Listener, void (Listener::*)(MessageSender, const std::vector<double>&)>);
// Has a handler with the right signature and lacks only the base class, so the refusal below can
// only come from the rule about owners.
struct NotAnOwner {
  void MessageA(MessageSender) {}
};
static_assert(!CanSubscribe<MessageID::Play_Start, NotAnOwner, decltype(&NotAnOwner::MessageA)>,
              "only components and MessageSubscribers own subscriptions");

// The three listeners are members, so they outlive every dispatch in a test body. The fixture is a
// subscriber too and owns the callables, which are told apart by their key.
class MessageBus : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    g_calls.clear();
  }
  MessageManager& bus() { return MessageManager::Instance(); }
  Listener a{"a"}, b{"b"}, c{"c"};
};

TEST_F(MessageBus, HandlersAreIdentifiedByOwnerAndMethod) {
  bus().Subscribe<MessageID::Play_Start>(&a, &Listener::MessageA);
  bus().Subscribe<MessageID::Play_Start>(&b, &Listener::MessageA);
  bus().Subscribe<MessageID::Play_Start>(&a, &Listener::MessageA);  // twice: called twice
  bus().Send<MessageID::Play_Start>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.A", "b.A", "a.A"}));

  // Unsubscribing (a, MessageA) removes the LAST equal one; other methods and owners stay.
  bus().Unsubscribe<MessageID::Play_Start>(&a, &Listener::MessageB);
  bus().Unsubscribe<MessageID::Play_Start>(&c, &Listener::MessageA);
  // The list was a, b, a. Removing the last match leaves a, b; removing the first would leave b,
  // a, which the next check tells apart.
  bus().Unsubscribe<MessageID::Play_Start>(&a, &Listener::MessageA);
  g_calls.clear();
  bus().Send<MessageID::Play_Start>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.A", "b.A"}));

  // Callables are equal by (owner, key).
  int hits = 0;
  // Two lambdas cannot be compared, so the number 7 stands in for the method. Both entries are
  // equal to the bus, and one Unsubscribe removes just one of them.
  bus().Subscribe<MessageID::Play_Pause>(this, 7, [&](MessageSender) { ++hits; });
  bus().Subscribe<MessageID::Play_Pause>(this, 7, [&](MessageSender) { ++hits; });
  bus().Unsubscribe<MessageID::Play_Pause>(this, 7);
  bus().Send<MessageID::Play_Pause>();
  EXPECT_EQ(hits, 1);
}

// During the first send, a removes itself and c is added, yet b is still called and c is not. The
// second send sees both changes.
TEST_F(MessageBus, ADispatchRunsOverTheListItStartedWith) {
  bus().Subscribe<MessageID::Play_Start>(&a, &Listener::MessageUnsubscribeSelf);
  bus().Subscribe<MessageID::Play_Start>(&b, &Listener::MessageA);
  bus().Subscribe<MessageID::Play_Start>(this, 1, [&](MessageSender) {
    // A handler subscribed during the dispatch only hears later sends.
    bus().Subscribe<MessageID::Play_Start>(&c, &Listener::MessageA);
  });
  bus().Send<MessageID::Play_Start>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.self", "b.A"}));

  g_calls.clear();
  // This send adds c once more through the callable, but again too late to be heard in the same
  // dispatch, so c.A appears once.
  bus().Send<MessageID::Play_Start>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.A", "c.A"}));
}

TEST_F(MessageBus, ChangesDuringADispatchLeaveItsListAlone) {
  // A handler empties the bus, then re-subscribes one of those still due, in the middle of a dispatch that is
  // nested in another of the same message: every dispatch runs over the list it started with.
  int depth = 0;
  // The first call sends the same message again before its own dispatch goes on. The increment
  // comes with the test, so the inner call sees 1 and the recursion stops after one level.
  bus().Subscribe<MessageID::Play_Start>(this, 1, [&](MessageSender) {
    g_calls.push_back("outer");
    if (depth++ == 0) bus().Send<MessageID::Play_Start>();
  });
  bus().Subscribe<MessageID::Play_Start>(this, 2, [&](MessageSender) {
    if (depth != 2) return;
    // Runs twice, first in the inner dispatch and then in the outer one. Since each run clears
    // before it subscribes, b ends up on the list once and not twice.
    bus().Clear();
    bus().Subscribe<MessageID::Play_Start>(&b, &Listener::MessageA);
  });
  bus().Subscribe<MessageID::Play_Start>(&b, &Listener::MessageA);
  bus().Send<MessageID::Play_Start>();
  // The two outer entries come first because the inner send starts inside the first handler. Each
  // dispatch then reaches b through its own list, although the bus was cleared before.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"outer", "outer", "b.A", "b.A"}));

  g_calls.clear();
  bus().Send<MessageID::Play_Start>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.A"}));
}

TEST_F(MessageBus, NestedSendsAreDispatchedBeforeTheNextOuterHandler) {
  bus().Subscribe<MessageID::Play_Touch_Down>(&a, &Listener::MessageNested);
  bus().Subscribe<MessageID::Play_Touch_Down>(&b, &Listener::MessageA);
  bus().Subscribe<MessageID::Play_Touch_Up>(&c, &Listener::MessageB);
  bus().Subscribe<MessageID::Play_Touch_Up>(&b, &Listener::MessageB);
  bus().Send<MessageID::Play_Touch_Down>();
  // The inner message goes to c and b completely before the outer dispatch moves on to b. Messages
  // are not queued for later, so a sender can rely on the effects once Send returns.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.outer", "c.B", "b.B", "b.A"}));
}

TEST_F(MessageBus, AFailingHandlerStopsItsDispatchAndReachesThePublisher) {
  bus().Subscribe<MessageID::Play_Normal_Score>(&a, &Listener::MessageA);
  bus().Subscribe<MessageID::Play_Normal_Score>(&b, &Listener::MessageScore);
  bus().Subscribe<MessageID::Play_Normal_Score>(&c, &Listener::MessageA);

  // The sender comes before the payload, so a test without a sender has to pass nullptr
  // explicitly.
  bus().Send<MessageID::Play_Normal_Score>(nullptr, 10);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.A", "b.score=10", "c.A"}));

  g_calls.clear();
  // The exception passes through Send to the caller. Handlers before the failing one have already
  // run and are not undone.
  EXPECT_THROW(bus().Send<MessageID::Play_Normal_Score>(nullptr, -1), std::runtime_error);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.A"}));  // c was skipped

  // The bus itself is unharmed.
  g_calls.clear();
  bus().Send<MessageID::Play_Normal_Score>(nullptr, 20);
  // Three entries again: a failure removes neither the handler that threw nor those it skipped.
  EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(MessageBus, EntriesUnsubscribingAndClear) {
  EXPECT_FALSE(bus().HasEntry(MessageID::Play_Start));
  bus().Unsubscribe<MessageID::Play_Start>(&a, &Listener::MessageA);  // nothing to do
  // Neither unsubscribing nor sending creates an entry; only a subscription does.
  bus().Send<MessageID::Play_Start>();                                // nobody listens
  EXPECT_FALSE(bus().HasEntry(MessageID::Play_Start));

  bus().Subscribe<MessageID::Play_Start>(&a, &Listener::MessageA);
  bus().Unsubscribe<MessageID::Play_Start>(&a, &Listener::MessageA);
  // HasEntry therefore does not tell whether anybody listens. Use HandlerCount for that.
  EXPECT_TRUE(bus().HasEntry(MessageID::Play_Start));  // an emptied list stays as an entry
  EXPECT_EQ(bus().HandlerCount(MessageID::Play_Start), 0u);

  // Covers all ids from 0 to 79 through the untyped path, which takes any message without knowing
  // its payload type.
  for (int id = 0; id < 80; ++id)
    bus().SubscribeAny(static_cast<MessageID>(id), this, 1,
                       [](MessageSender, const std::any&) { g_calls.push_back("any"); });
  bus().Clear();
  bus().Send<MessageID::Play_Start>();
  bus().Send<MessageID::Play_Normal_Score>(nullptr, 1);
  bus().Send<MessageID::Diamond_Effect>();
  EXPECT_TRUE(g_calls.empty());
  // Clear drops the entries themselves, unlike unsubscribing, which leaves an empty list behind.
  EXPECT_FALSE(bus().HasEntry(MessageID::Diamond_Effect));
}

TEST_F(MessageBus, SendCountsAndNamesForScripts) {
  // A known message that was never sent counts 0, while an unknown name gives no value. A script
  // can thus tell a misspelt name from a message that has not come yet.
  EXPECT_EQ(bus().SentCount("Play_Ball_All_Stop"), std::optional<std::uint64_t>(0));
  bus().Send<MessageID::Play_Ball_All_Stop>();  // counted even without subscribers
  bus().Subscribe<MessageID::Play_Ball_All_Stop>(&a, &Listener::MessageA);
  bus().Send<MessageID::Play_Ball_All_Stop>();
  EXPECT_EQ(bus().SentCount("Play_Ball_All_Stop"), std::optional<std::uint64_t>(2));
  EXPECT_EQ(bus().SentCount(MessageID::Play_Ball_All_Stop), 2u);
  EXPECT_EQ(bus().SentCount("Play_Ball_AllStop"), std::nullopt);
  EXPECT_EQ(bus().SentCount(""), std::nullopt);

  // Every number has its own name and back.
  for (int id = 0; id < 80; ++id) {
    const auto name = qb::ToName(static_cast<MessageID>(id));
    ASSERT_FALSE(name.empty()) << id;
    // Going to the name and back also proves the names unique: if two ids shared one, at least one
    // of them would come back as the other.
    EXPECT_EQ(qb::MessageIDFromName(name), static_cast<MessageID>(id)) << name;
  }
  // 80 is the first number past the end. A new message id appended to the enum makes this fail
  // until the bounds in this file are raised.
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
  // Inserting an id in the middle shifts all later ones: one more before Play_Ball_Shot would turn
  // its 19 into 20 and fail here. The names are looked up by their exact spelling, odd as some
  // are.
  for (const auto& [name, number] : known)
    EXPECT_EQ(qb::MessageIDFromName(name), static_cast<MessageID>(number)) << name;
}

TEST_F(MessageBus, PayloadsAndSenderReachEveryHandler) {
  engine::GameObject* brickObject = engine::GameObject::Create("Brick");
  auto* brick = brickObject->AddComponent<ListenerComponent>();
  MessageSender seen = nullptr;
  MessageID removal{};
  // The payload of this message is itself a message id, which tells the handler the kind of
  // removal.
  bus().Subscribe<MessageID::Play_Brick_Remove>(this, 1, [&](MessageSender sender, MessageID kind) {
    seen = sender;
    removal = kind;
  });
  bus().Send<MessageID::Play_Brick_Remove>(brick, MessageID::Play_Brick_Destroy);
  // The handler receives the sender as a general pointer and has to cast it to get the concrete
  // component back.
  EXPECT_EQ(dynamic_cast<ListenerComponent*>(seen), brick);
  EXPECT_EQ(removal, MessageID::Play_Brick_Destroy);

  std::vector<float> angles;
  std::vector<float> copied;
  bus().Subscribe<MessageID::Play_Ball_Shot>(this, 2,
                                             [&](MessageSender, const std::vector<float>& shot) { angles = shot; });
  // The untyped tooling path sees a copy of the same payload.
  bus().SubscribeAny(MessageID::Play_Ball_Shot, this, 3, [&](MessageSender, const std::any& args) {
    // The cast names the exact payload type; std::any throws if it holds anything else.
    copied = std::any_cast<const std::vector<float>&>(args);
  });
  bus().Send<MessageID::Play_Ball_Shot>(nullptr, std::vector<float>{-12.5f, 30});
  EXPECT_EQ(angles, (std::vector<float>{-12.5f, 30}));
  EXPECT_EQ(copied, angles);

  // Struct payloads are built in place.
  qb::PlusBallEffect plus;
  bus().Subscribe<MessageID::Play_Effect_PlusBall>(this, 4,
                                                   [&](MessageSender, const qb::PlusBallEffect& p) { plus = p; });
  // The message id fixes the payload type, so a braced list is enough and the struct need not be
  // named.
  bus().Send<MessageID::Play_Effect_PlusBall>(nullptr, {engine::Vec3{1, 2, 0}, 3});
  EXPECT_EQ(plus.position, (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(plus.count, 3);
}

TEST_F(MessageBus, ASubscriptionEndsWithItsOwner) {
  // A component's subscriptions end when it is freed, without unsubscribing.
  auto* go = engine::GameObject::Create("Ball");
  auto* listener = go->AddComponent<ListenerComponent>();
  bus().Send<MessageID::Play_Start>();
  // The component was never subscribed by hand: the count shows that Awake had already run when
  // AddComponent returned.
  EXPECT_EQ(listener->calls, 1);
  engine::GameObject::Destroy(go);
  // The object is gone only after a frame has run, so the handler count is read after it. From
  // here on listener points to freed memory and must not be used.
  Frame();
  EXPECT_EQ(bus().HandlerCount(MessageID::Play_Start), 0u);
  EXPECT_NO_THROW(bus().Send<MessageID::Play_Start>());

  // A new one subscribes normally.
  auto* again = engine::GameObject::Create("Ball")->AddComponent<ListenerComponent>();
  bus().Send<MessageID::Play_Start>();
  EXPECT_EQ(again->calls, 1);
  EXPECT_EQ(bus().HandlerCount(MessageID::Play_Start), 1u);

  // A component freed in the middle of a dispatch is not called after that.
  auto* doomed = engine::GameObject::Create("Doomed");
  auto* late = doomed->AddComponent<ListenerComponent>();
  // Destroying at once matters here: the owner must be gone before the dispatch reaches its
  // handler, which is second on the list. A freed owner is skipped even though the list was fixed
  // when the send began.
  bus().Subscribe<MessageID::Play_Touch_Down>(this, 1,
                                              [&](MessageSender) { engine::Engine::Get().DestroyImmediate(doomed); });
  bus().Subscribe<MessageID::Play_Touch_Down>(late, &ListenerComponent::MessageStart);
  EXPECT_NO_THROW(bus().Send<MessageID::Play_Touch_Down>());
  // The one left is the callable owned by the fixture.
  EXPECT_EQ(bus().HandlerCount(MessageID::Play_Touch_Down), 1u);

  // A MessageSubscriber's subscriptions end with its destructor.
  {
    // Lives only to the end of the block. The log below holds a single entry, from the send inside
    // it.
    Listener scoped{"scoped"};
    bus().Subscribe<MessageID::Play_Resume>(&scoped, &Listener::MessageA);
    bus().Send<MessageID::Play_Resume>();
  }
  bus().Send<MessageID::Play_Resume>();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"scoped.A"}));
  EXPECT_EQ(bus().HandlerCount(MessageID::Play_Resume), 0u);
}

}  // namespace
