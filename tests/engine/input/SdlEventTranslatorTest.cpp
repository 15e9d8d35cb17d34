// SDL events are built by hand; no SDL initialisation is needed to translate them.
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/SdlEventTranslator.h"

namespace engine {
namespace {

// Coordinates are window pixels counted down from the top-left corner, as SDL reports them. A
// `which` of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL made
// from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.button.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1, so the translator has to multiply
// by the window size before it can map them. The default device 1 is an ordinary touch device, not
// SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float nx, float ny, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.tfinger.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = nx;
  e.tfinger.y = ny;
  return e;
}
// A non-zero `repeat` marks the auto-repeat of a held key, and `mod` holds the modifiers that turn
// V or Insert into a paste.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.key.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}
SDL_Event TextEvent(const char* text) {
  SDL_Event e{};
  e.text.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed array, so the copy is bounded and stays NUL-terminated.
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  return e;
}
// For SDL_WINDOWEVENT_SIZE_CHANGED, data1 and data2 are the new width and height.
SDL_Event Window(Uint8 event, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}
SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Every test gets a fresh Input and translator, so held keys, touches and window size do not carry
// over. `in` must stay declared before `sdl`, because members are built in that order and the
// translator is built on it.
class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  Input in;
  SdlEventTranslator sdl{in, {540, 960}};  // the default window: the logical screen at half size
};

TEST_F(SdlEventTranslatorTest, MouseReachesInputInLogicalBottomLeftPixels) {
  in.BeginFrame();
  EXPECT_TRUE(sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 240)));
  ASSERT_EQ(in.TouchCount(), 1);
  // The window is half the logical size: x is 270 * 2 = 540, and y is 240 * 2 = 480 from the top,
  // which is 1920 - 480 = 1440 from the bottom.
  EXPECT_EQ(in.GetTouch(0).position, Vec2(540, 1440));
  EXPECT_TRUE(in.GetMouseButtonDown(0));

  in.BeginFrame();
  EXPECT_TRUE(sdl.Handle(MouseMotion(280, 250)));
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // Ten window pixels each way are twenty logical ones, with the sign of y turned over by the
  // flip.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(20, -20)) << "down on the window is down on the screen";

  in.BeginFrame();
  EXPECT_TRUE(sdl.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 280, 250)));
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.GetMouseButtonUp(0));

  // SDL numbers the right button 3 while Input calls it 1, so the numbers are not simply passed
  // on. The extra X1 button has no counterpart and is refused.
  EXPECT_TRUE(sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0)));
  EXPECT_TRUE(in.GetMouseButtonDown(1));
  EXPECT_FALSE(sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0)));
}

TEST_F(SdlEventTranslatorTest, WheelNotchesAddUpOverAFrameWhicheverWayTheDeviceCounts) {
  // Builds a wheel event; `direction` tells whether the device reports its counts the other way
  // round.
  auto wheel = [](int y, Uint32 direction, Uint32 which = 0) {
    SDL_Event e{};
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
  };
  EXPECT_TRUE(sdl.Handle(wheel(-1, SDL_MOUSEWHEEL_NORMAL)));
  EXPECT_TRUE(sdl.Handle(wheel(2, SDL_MOUSEWHEEL_FLIPPED)));
  EXPECT_FALSE(sdl.Handle(wheel(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)));
  // The normal -1 stays -1 and the flipped 2 counts as -2, which makes -3. The notch from the
  // touch mouse was refused and must not be in the sum.
  EXPECT_FLOAT_EQ(in.WheelSteps(), -3);
  in.BeginFrame();
  EXPECT_FLOAT_EQ(in.WheelSteps(), 0);
}

TEST(SdlLetterboxTest, WindowPointsMapOntoTheCentredScreen) {
  struct Case {
    Vec2 window, point, logical;
  };
  // Letterbox scales by the smaller of the two window-to-screen ratios and centres the result. For
  // 1080x1080 that is 1080 / 1920 = 0.5625, so the screen is 607.5 wide with bars of (1080 -
  // 607.5) / 2 = 236.25. A point at x = 100 gives (100 - 236.25) / 0.5625 = -242.22: points on a
  // bar are not clamped. Here y still grows downwards; the flip comes later.
  const Case cases[] = {
      {{1080, 1920}, {100, 200}, {100, 200}},
      {{540, 960}, {540, 960}, {1080, 1920}},
      {{1080, 1080}, {236.25f, 0}, {0, 0}},  // pillarbox: bars left and right
      {{1080, 1080}, {540, 540}, {540, 960}},
      {{1080, 1080}, {100, 540}, {-242.222222f, 960}},  // on a bar: outside the screen
      {{540, 1920}, {0, 480}, {0, 0}},                  // letterbox: bars above and below
      {{540, 1920}, {540, 1440}, {1080, 1920}},
  };
  for (const auto& c : cases) {
    const Vec2 got = SdlEventTranslator::Letterbox(c.point, c.window, {1080, 1920});
    EXPECT_NEAR(got.x, c.logical.x, 1e-3) << c.window.x << "x" << c.window.y;
    EXPECT_NEAR(got.y, c.logical.y, 1e-3) << c.window.x << "x" << c.window.y;
  }
}

TEST_F(SdlEventTranslatorTest, FingersAreScaledByTheCurrentWindowSize) {
  in.BeginFrame();
  EXPECT_TRUE(sdl.Handle(Finger(SDL_FINGERDOWN, 11, 0.25f, 0.25f)));
  ASSERT_EQ(in.TouchCount(), 1);
  // The fractions become pixels first, 0.25 * 540 = 135 and 0.25 * 960 = 240, then double to 270
  // and 480 from the top.
  EXPECT_EQ(in.GetTouch(0).position, Vec2(270, 1440));

  // The window becomes wider than the screen's shape: the same spot of the window is now on the left edge.
  EXPECT_TRUE(sdl.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1080, 960)));
  EXPECT_EQ(sdl.WindowSize(), Vec2(1080, 960));
  in.BeginFrame();
  EXPECT_TRUE(sdl.Handle(Finger(SDL_FINGERMOTION, 11, 0.25f, 0.25f)));
  // At 1080x960 the scale is still 0.5, so the screen is 540 wide between bars of 270. The finger
  // is at 0.25 * 1080 = 270, exactly where the screen begins.
  EXPECT_EQ(in.GetTouch(0).position, Vec2(0, 1440));
  // The finger's own fractions did not change; the phase follows the mapped position, which went
  // from 270 to 0.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);

  EXPECT_TRUE(sdl.Handle(Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f)));
  EXPECT_EQ(in.TouchCount(), 2);
  EXPECT_TRUE(sdl.Handle(Finger(SDL_FINGERUP, 11, 0.25f, 0.25f)));
  // A lifted finger keeps its place in the list for the rest of the frame, so the second finger is
  // still at index 1.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlEventTranslatorTest, ACustomMappingGetsWindowCoordinatesAndSize) {
  Vec2 seenPoint, seenSize;
  // The mapping replaces the letterbox step alone. It receives pixels, 0.5 * 540 = 270 and 0.1 *
  // 960 = 96, and its result is still flipped afterwards: 192 from the top becomes 1920 - 192.
  sdl.SetMapping([&](Vec2 p, Vec2 window) {
    seenPoint = p;
    seenSize = window;
    return Vec2{p.x * 2, p.y * 2};  // as if the logical screen filled the window exactly
  });
  in.BeginFrame();
  sdl.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.1f));
  EXPECT_EQ(seenPoint, Vec2(270, 96));
  EXPECT_EQ(seenSize, Vec2(540, 960));
  EXPECT_EQ(in.GetTouch(0).position, Vec2(540, 1920 - 192));
}

// SDL can report one press both as a mouse event and as a finger event. Taking the made-up one as
// well would count the press twice, so it is recognised by its device id and dropped.
TEST_F(SdlEventTranslatorTest, EventsSdlMadeUpFromTheOtherDeviceAreSkipped) {
  in.BeginFrame();
  EXPECT_FALSE(sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(sdl.Handle(MouseMotion(20, 20, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(sdl.Handle(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
  // The return value alone would not prove the skip, so Input is checked for side effects too,
  // including the mouse position.
  EXPECT_EQ(in.TouchCount(), 0);
  EXPECT_FALSE(in.GetMouseButtonDown(0));
  EXPECT_EQ(in.MousePosition(), Vec2(0, 0));
}

TEST_F(SdlEventTranslatorTest, EscapeAndThePhoneBackKeyAreBack) {
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SCOPED_TRACE(sym);
    in.BeginFrame();
    EXPECT_TRUE(sdl.Handle(KeyEvent(SDL_KEYDOWN, sym)));
    EXPECT_TRUE(in.GetKeyDown(Key::Back));
    in.BeginFrame();
    // A repeat must not look like a new press, yet the key has to remain held.
    sdl.Handle(KeyEvent(SDL_KEYDOWN, sym, 1));  // auto-repeat while held
    EXPECT_FALSE(in.GetKeyDown(Key::Back));
    EXPECT_TRUE(in.GetKey(Key::Back));
    in.BeginFrame();
    EXPECT_TRUE(sdl.Handle(KeyEvent(SDL_KEYUP, sym)));
    EXPECT_TRUE(in.GetKeyUp(Key::Back));
  }
  // Backspace has no meaning as a game key, so without a text field it is refused like any
  // unmapped key.
  EXPECT_FALSE(sdl.Handle(KeyEvent(SDL_KEYDOWN, SDLK_q)));
  EXPECT_FALSE(sdl.Handle(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE)));
  EXPECT_FALSE(in.GetKeyDown(Key::Back));

  // F11 is passed on as a fullscreen request, separate from the key states.
  EXPECT_TRUE(sdl.Handle(KeyEvent(SDL_KEYDOWN, SDLK_F11)));
  EXPECT_TRUE(in.ConsumeFullscreenToggle());
  EXPECT_FALSE(in.GetKeyDown(Key::Back));
}

TEST_F(SdlEventTranslatorTest, PlayKeysMapAndATextFieldKeepsThem) {
  const struct {
    SDL_Keycode sym;
    Key key;
  } keys[] = {{SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right},  {SDLK_UP, Key::Up},
              {SDLK_DOWN, Key::Down},   {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
              {SDLK_SPACE, Key::Space}, {SDLK_LSHIFT, Key::Shift}, {SDLK_RSHIFT, Key::Shift},
              {SDLK_a, Key::A},         {SDLK_d, Key::D},          {SDLK_r, Key::R},
              {SDLK_f, Key::F},         {SDLK_p, Key::P}};
  // Return and keypad Enter share one Key, as do both Shifts. Releasing the key in each round lets
  // the second of a pair start from an unpressed state.
  for (const auto& k : keys) {
    in.BeginFrame();
    EXPECT_TRUE(sdl.Handle(KeyEvent(SDL_KEYDOWN, k.sym))) << k.sym;
    // Press and release fall in the same frame here: the press is seen as an edge, and afterwards
    // the key is no longer held.
    EXPECT_TRUE(in.GetKeyDown(k.key)) << k.sym;
    EXPECT_TRUE(sdl.Handle(KeyEvent(SDL_KEYUP, k.sym)));
    EXPECT_FALSE(in.GetKey(k.key));
  }

  // A key held when a field takes the typing is still let go; the field's keys then stay the field's.
  in.BeginFrame();
  sdl.Handle(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
  in.SetTextInputWanted(true);
  // Releases must get through even while a field has the typing, or Left would stay held with
  // nothing left to end it.
  sdl.Handle(KeyEvent(SDL_KEYUP, SDLK_LEFT));
  EXPECT_FALSE(in.GetKey(Key::Left));
  in.BeginFrame();
  // Of these five presses, Return alone has an effect, as a Submit for the field. Letters and
  // spaces reach a field through SDL_TEXTINPUT instead, so their key events add no text.
  for (SDL_Keycode sym : {SDLK_a, SDLK_p, SDLK_SPACE, SDLK_LEFT, SDLK_RETURN}) sdl.Handle(KeyEvent(SDL_KEYDOWN, sym));
  for (Key key : {Key::A, Key::P, Key::Space, Key::Left, Key::Enter}) EXPECT_FALSE(in.GetKey(key));
  ASSERT_EQ(in.TextEvents().size(), 1u);
  EXPECT_EQ(in.TextEvents()[0].kind, TextInputEvent::Kind::Submit);
  sdl.Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_TRUE(in.GetKeyDown(Key::Back));
}

SDL_Event PadButtonEvent(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}

// SDL's axis values run from -32768 to 32767.
SDL_Event PadAxis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

TEST_F(SdlEventTranslatorTest, ControllerButtonsAndTheLeftStickReachInput) {
  in.BeginFrame();
  EXPECT_TRUE(sdl.Handle(PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)));
  EXPECT_TRUE(in.GetPadButtonDown(PadButton::A));
  // One pad button feeds two views: the pad button itself and the key it stands for, so code that
  // reads keys works with a controller.
  EXPECT_TRUE(in.GetKeyDown(Key::Enter));
  EXPECT_TRUE(sdl.Handle(PadButtonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)));
  EXPECT_FALSE(in.GetKey(Key::Enter));
  EXPECT_FALSE(sdl.Handle(PadButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE)));

  // SDL's stick y grows downwards; the game's up is +y.
  EXPECT_TRUE(sdl.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768)));
  // The negative end is one step longer than the positive one, yet full deflection must come out
  // as exactly 1.
  EXPECT_EQ(in.PadStick(), Vec2(0, 1));
  EXPECT_TRUE(in.GetKey(Key::Up));
  // About 0.61 of full deflection is already enough to hold the direction key.
  EXPECT_TRUE(sdl.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -20000)));
  EXPECT_TRUE(in.GetKey(Key::Left));
  // The axes arrive in separate events and are remembered separately: centring y lets go of Up
  // while Left stays held by x.
  sdl.Handle(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
  EXPECT_FALSE(in.GetKey(Key::Up));
  EXPECT_FALSE(sdl.Handle(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767)));
  EXPECT_TRUE(in.GetKey(Key::Left));
  // A controller the translator never opened is no news.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 42;
  EXPECT_FALSE(sdl.Handle(removed));
}

TEST_F(SdlEventTranslatorTest, WindowAndAppEventsBecomePauseAndFocusNotifications) {
  const SDL_Event sequence[] = {
      Window(SDL_WINDOWEVENT_SHOWN),  // start-up: already running, nothing to say
      Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
      Window(SDL_WINDOWEVENT_HIDDEN),  // the same minimise seen twice
      Window(SDL_WINDOWEVENT_RESTORED),   Window(SDL_WINDOWEVENT_FOCUS_GAINED),
      Window(SDL_WINDOWEVENT_RESTORED),  // un-maximising is not a resume
      Plain(SDL_APP_WILLENTERBACKGROUND), Plain(SDL_APP_DIDENTERBACKGROUND),    Plain(SDL_APP_DIDENTERFOREGROUND),
  };
  for (const auto& e : sequence) sdl.Handle(e);
  // Ten events shrink to six notifications, because a pause or resume is told only when the state
  // changes. Minimised and hidden give one pause, as do the two background events, and the second
  // restore gives nothing.
  const std::vector<AppEvent> expected = {
      {AppEvent::Kind::Focus, false}, {AppEvent::Kind::Pause, true}, {AppEvent::Kind::Pause, false},
      {AppEvent::Kind::Focus, true},  {AppEvent::Kind::Pause, true}, {AppEvent::Kind::Pause, false},
  };
  EXPECT_EQ(in.TakeAppEvents(), expected);
  EXPECT_FALSE(sdl.Handle(Window(SDL_WINDOWEVENT_MOVED, 5, 5)));
}

TEST_F(SdlEventTranslatorTest, QuitAndTerminationRequestQuit) {
  for (Uint32 type : {SDL_QUIT, SDL_APP_TERMINATING}) {
    // Cleared in every round, so the second event type cannot pass on the request left by the
    // first.
    in.ClearQuitRequest();
    EXPECT_TRUE(sdl.Handle(Plain(type)));
    EXPECT_TRUE(in.QuitRequested());
  }
  in.ClearQuitRequest();
  EXPECT_FALSE(sdl.Handle(Plain(SDL_CLIPBOARDUPDATE)));
  EXPECT_FALSE(in.QuitRequested());
}

TEST_F(SdlEventTranslatorTest, TextKeysAndPasteReachAFocusedFieldInOrder) {
  using Kind = TextInputEvent::Kind;
  sdl.SetClipboard([] { return std::string("PASTED"); });
  const std::vector<SDL_Event> frame = {TextEvent("ab"),
                                        KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE),
                                        KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, 1),  // held: repeats count
                                        KeyEvent(SDL_KEYDOWN, SDLK_v, 0, KMOD_LCTRL),
                                        TextEvent("\xed\x95\x9c"),
                                        KeyEvent(SDL_KEYDOWN, SDLK_RETURN),
                                        KeyEvent(SDL_KEYDOWN, SDLK_RETURN, 1),
                                        KeyEvent(SDL_KEYDOWN, SDLK_INSERT, 0, KMOD_LSHIFT)};
  // Nobody wants text: nothing is taken (Backspace and Return mean nothing to the game).
  in.BeginFrame();
  // The same events run twice, first without a field, to show that the difference comes from
  // SetTextInputWanted and not from the events.
  for (const auto& e : frame) sdl.Handle(e);
  EXPECT_TRUE(in.TextEvents().empty());

  in.SetTextInputWanted(true);
  in.BeginFrame();
  for (const auto& e : frame) sdl.Handle(e);
  // Eight events give seven entries. Backspace repeats, so holding it keeps deleting, but a
  // repeated Return is dropped, or one long press would submit twice. Ctrl+V and Shift+Insert both
  // paste, and their text keeps its place among the typed text.
  const std::vector<TextInputEvent> expected = {
      {Kind::Text, "ab"},           {Kind::Backspace, ""}, {Kind::Backspace, ""}, {Kind::Text, "PASTED"},
      {Kind::Text, "\xed\x95\x9c"}, {Kind::Submit, ""},    {Kind::Text, "PASTED"}};
  EXPECT_EQ(in.TextEvents(), expected);
  // A plain "v" is typed text (SDL_TEXTINPUT), not a paste; Escape is still the back key.
  EXPECT_FALSE(sdl.Handle(KeyEvent(SDL_KEYDOWN, SDLK_v)));
  EXPECT_TRUE(sdl.Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)));
  EXPECT_TRUE(in.GetKeyDown(Key::Back));
  // Text events last one frame; a field that does not read them before the next BeginFrame loses
  // them.
  in.BeginFrame();
  EXPECT_TRUE(in.TextEvents().empty());
}

}  // namespace
}  // namespace engine
