// The text field: focus by a press, typed and pasted text in frame order, what it keeps, enter, the
// placeholder, the caret, and focus moving between fields.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TextField.h"

using namespace engine;

namespace {

// Two fields on one canvas, each with its own label and caret, so that focus can be moved from one
// to the other. Input is injected into a frame and takes effect when that frame runs.
class TextFieldTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    first = MakeField("First", {0, 0});
    second = MakeField("Second", {0, 400});
  }
  TextField* MakeField(const std::string& name, Vec2 pos) {
    auto* go = MakeRect(name, canvas, pos, {600, 120});
    go->AddComponent<Picture>();
    go->AddComponent<Button>();
    auto* field = go->AddComponent<TextField>();
    auto* text = MakeRect("Text", go, {0, 0}, {560, 100});
    field->label.Set(text->AddComponent<Label>());
    auto* caret = MakeRect("Caret", text, {0, 0}, {5, 40});
    caret->AddComponent<Picture>();
    // The field holds the caret by id, so the blink test has to resolve it to an object first.
    field->caret = caret->id();
    field->placeholder = "Enter a code";
    // The limit counts characters, not bytes: a three-byte Hangul syllable uses up one of the
    // eight.
    field->maxLength = 8;
    return field;
  }
  /// One frame whose input holds these text events.
  void Type(std::initializer_list<TextInputEvent> events) {
    // The new input frame has to begin before the events go in, and RunFrame then reads them
    // together, in the order they were injected.
    Input::Global().BeginFrame();
    for (const auto& e : events) {
      if (e.kind == TextInputEvent::Kind::Text) Input::Global().InjectText(e.text);
      if (e.kind == TextInputEvent::Kind::Backspace) Input::Global().InjectBackspace();
      if (e.kind == TextInputEvent::Kind::Submit) Input::Global().InjectSubmit();
    }
    eng().RunFrame(0.02);
  }
  static TextInputEvent Text(std::string s) { return {TextInputEvent::Kind::Text, std::move(s)}; }
  static constexpr TextInputEvent kBack{TextInputEvent::Kind::Backspace, {}};
  // Screen points at the centres of the fields: the second sits 400 above the middle, 960 + 400 =
  // 1360.
  static constexpr Vec2 kFirst{540, 960}, kSecond{540, 1360};
  GameObject* canvas = nullptr;
  TextField* first = nullptr;
  TextField* second = nullptr;
};

TEST_F(TextFieldTest, APressFocusesItAndTypingGoesInInFrameOrder) {
  // Text typed without a focused field is lost; it must not turn up later when a field gets the
  // focus.
  Type({Text("lost")});  // nothing has the focus yet
  EXPECT_EQ(first->text(), "");
  EXPECT_EQ(first->label->text(), "Enter a code");
  EXPECT_FALSE(Input::Global().TextInputWanted());

  Tap(kFirst);
  EXPECT_TRUE(first->focused());
  EXPECT_TRUE(Input::Global().TextInputWanted());
  int submits = 0, changes = 0;
  first->onSubmit.AddListener([&] { ++submits; });
  first->onChanged.AddListener([&] { ++changes; });

  // The steps build on each other, each starting from the text the one before left. The second
  // ends at exactly eight characters; in the sixth, "acbad!" holds six, so only "12" of "123456"
  // fits. The last sends nine backspaces for eight characters, and the extra one must do nothing.
  const struct {
    std::vector<TextInputEvent> events;
    std::string text;
  } steps[] = {
      {{Text("ab"), kBack, Text("c")}, "ac"},
      {{Text("\xed\x95\x9c"), Text("x\ny\t<b>")}, "ac\xed\x95\x9cxy<b>"},  // control characters dropped
      {{kBack, kBack, kBack, kBack}, "ac\xed\x95\x9cx"},
      {{kBack, kBack}, "ac"},              // a Hangul syllable is one character
      {{Text("bad\xff\xfe!")}, "acbad!"},  // malformed bytes dropped
      {{Text("123456")}, "acbad!12"},      // cut at maxLength characters
      {{kBack, kBack, kBack, kBack, kBack, kBack, kBack, kBack, kBack}, ""},
  };
  for (const auto& step : steps) {
    Input::Global().BeginFrame();
    for (const auto& e : step.events) {
      if (e.kind == TextInputEvent::Kind::Text)
        Input::Global().InjectText(e.text);
      else
        Input::Global().InjectBackspace();
    }
    eng().RunFrame(0.02);
    EXPECT_EQ(first->text(), step.text);
  }
  EXPECT_EQ(first->label->text(), "Enter a code");  // empty again: the placeholder
  EXPECT_EQ(first->label->color(), first->placeholderColor);
  // Only some change is required, so the test does not fix whether events of one frame are
  // reported singly or together.
  EXPECT_GT(changes, 0);
  // Text and submit share a frame, and the text has to be in the field as well as the submit
  // reported.
  Type({Text("A1"), {TextInputEvent::Kind::Submit, {}}});
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(first->label->text(), "A1");
  // With rich text off, typed tags such as <b> show as typed instead of styling the label.
  EXPECT_FALSE(first->label->richText());
}

TEST_F(TextFieldTest, FocusMovesBetweenFieldsAndLeavesWithTheField) {
  Tap(kFirst);
  Type({Text("one")});
  // Taking the focus also removes it from the first field, so the next text goes to one field
  // only.
  Tap(kSecond);
  EXPECT_FALSE(first->focused());
  EXPECT_TRUE(second->focused());
  Type({Text("two")});
  EXPECT_EQ(first->text(), "one");
  EXPECT_EQ(second->text(), "two");

  // Deactivating gives the focus up at once, with no frame in between, and text input is no longer
  // wanted.
  second->gameObject().SetActive(false);
  EXPECT_EQ(TextField::Focused(), nullptr);
  EXPECT_FALSE(Input::Global().TextInputWanted());
  second->Focus();  // an inactive field cannot take it
  EXPECT_EQ(TextField::Focused(), nullptr);

  first->Focus();
  GameObject::Destroy(&first->gameObject());
  // Unlike deactivation, destruction is given a frame before the focus is checked.
  Idle();
  EXPECT_EQ(TextField::Focused(), nullptr);
  EXPECT_FALSE(Input::Global().TextInputWanted());
}

TEST_F(TextFieldTest, TheCaretBlinksOnlyWhileFocused) {
  GameObject* caret = Engine::Get().Resolve(first->caret);
  // Even an unfocused field needs one frame here before its caret is expected to be hidden.
  Idle();
  EXPECT_FALSE(caret->activeSelf());
  first->Focus();
  int on = 0, off = 0;
  // 100 frames of 0.02 s. A caret shown for half of each blink is on for about 50 of them, with
  // two frames of slack for where the phase starts.
  for (int i = 0; i < 100; ++i) {  // two seconds: two blinks
    Idle();
    (caret->activeSelf() ? on : off)++;
  }
  EXPECT_NEAR(on, 50, 2);
  EXPECT_NEAR(off, 50, 2);
  // It stands before the placeholder, then after the typed text.
  RunUntil([&] { return caret->activeSelf(); });
  // The placeholder is not typed text, so the caret stays at its start, left of zero. Four letters
  // carry it right of zero, and deleting two brings it part of the way back.
  EXPECT_LT(RectTransform::Of(*caret).anchoredPosition().x, 0);
  Type({Text("ABCD")});
  const float afterText = RectTransform::Of(*caret).anchoredPosition().x;
  EXPECT_GT(afterText, 0);
  Type({kBack, kBack});
  EXPECT_LT(RectTransform::Of(*caret).anchoredPosition().x, afterText);
  first->Blur();
  Idle();
  EXPECT_FALSE(caret->activeSelf());
}

}  // namespace
