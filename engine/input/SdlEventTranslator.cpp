/*
 * Sorts SDL events by type, converts their positions and codes, and hands them to one Input. Which
 * keys, buttons and touches are held is Input's business; the translator itself remembers the
 * window size, the open controllers and the last text input setting. Mouse and finger positions
 * both pass through ToInput. While a text field wants text, a key down is offered to HandleTextKey
 * first, and only what that declines is looked up as a game key.
 */
#include "engine/input/SdlEventTranslator.h"

#include <SDL_clipboard.h>
#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_touch.h>

#include <algorithm>

namespace engine {
namespace {

// -1 stands for a button Input has no place for. Handle drops such an event early, since
// InjectMouseDown would still record its position.
int MouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Works on keycodes, which follow the keyboard layout: Key::A is the key that types an a, wherever
// it sits.
std::optional<Key> KeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_F11:
      return Key::Fullscreen;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::Shift;
    case SDLK_a:
      return Key::A;
    case SDLK_d:
      return Key::D;
    case SDLK_r:
      return Key::R;
    case SDLK_f:
      return Key::F;
    case SDLK_p:
      return Key::P;
    case SDLK_END:
      return Key::End;
    default:
      return std::nullopt;
  }
}

/// Keys that still act while a text field takes the typing: the rest belong to the field.
bool ActsWhileTyping(Key key) { return key == Key::Back || key == Key::Fullscreen; }

std::optional<PadButton> PadButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::Right;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    default:
      return std::nullopt;
  }
}

// Sint16 reaches down to -32768, and -32768 / 32767 is just below -1, hence the clamp.
float AxisValue(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

std::string SdlClipboard() {
  if (!SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  // SDL hands over a buffer that the caller must release with SDL_free, so the text is copied out
  // first.
  std::string out(text);
  SDL_free(text);
  return out;
}

}  // namespace

// Input is held by reference and must outlive the translator.
SdlEventTranslator::SdlEventTranslator(Input& input, Vec2 windowSize, WindowToLogical toLogical)
    : input_(input), window_(windowSize), toLogical_(std::move(toLogical)) {}

SdlEventTranslator::~SdlEventTranslator() {
  // pads_ owns its handles. Handle closes and erases a controller when it is unplugged, so only
  // those still open are left here.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

Vec2 SdlEventTranslator::Letterbox(Vec2 windowPos, Vec2 windowSize, Vec2 logicalSize) {
  // A window without area would make the scale zero or negative, and the division below needs a
  // positive one.
  if (windowSize.x <= 0 || windowSize.y <= 0) return windowPos;
  // The smaller ratio makes the whole logical screen fit. For 1080x1920 in a 1080x960 window the
  // scale is min(1, 0.5) = 0.5, the picture is 540 wide and the offset is (270, 0). Window point
  // (540, 480) becomes (540, 960); a point in the left bar at x = 0 becomes -540, outside the
  // screen.
  const float scale = std::min(windowSize.x / logicalSize.x, windowSize.y / logicalSize.y);
  const Vec2 offset = (windowSize - logicalSize * scale) * 0.5f;
  return (windowPos - offset) / scale;
}

Vec2 SdlEventTranslator::ToInput(Vec2 windowPos) const {
  const Vec2 logical = toLogical_ ? toLogical_(windowPos, window_) : Letterbox(windowPos, window_, input_.ScreenSize());
  // With a screen height of 1920, a logical y of 100 from the top becomes 1820 from the bottom.
  return input_.FromTopLeft(logical);
}

// True means the text field used the key, and Handle then does not pass it on as a game key. A
// repeated Return or paste gives false, but Handle injects nothing for it either, so holding
// Return submits once.
bool SdlEventTranslator::HandleTextKey(const SDL_KeyboardEvent& k) {
  const SDL_Keycode sym = k.keysym.sym;
  const Uint16 mod = k.keysym.mod;
  if (sym == SDLK_BACKSPACE) {
    input_.InjectBackspace();  // held down, it repeats
    return true;
  }
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && !k.repeat) {
    input_.InjectSubmit();
    return true;
  }
  // KMOD_CTRL and KMOD_SHIFT are masks of the left and right key, so either one will do.
  const bool paste = (sym == SDLK_v && (mod & KMOD_CTRL)) || (sym == SDLK_INSERT && (mod & KMOD_SHIFT));
  if (paste && !k.repeat) {
    // An empty clipboard adds no event, because InjectText drops empty text, yet the key still
    // counts as used.
    input_.InjectText(clipboard_ ? clipboard_() : SdlClipboard());
    return true;
  }
  return false;
}

void SdlEventTranslator::SyncTextInput() {
  const int want = input_.TextInputWanted() ? 1 : 0;
  // The initial -1 equals neither 0 nor 1, which is what lets the first call through.
  if (want == textInputOn_) return;
  textInputOn_ = want;
  if (want)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

bool SdlEventTranslator::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Without this check one finger could reach Input twice, as its own touch and as the
      // mouse's.
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const int button = MouseButton(e.button.button);
      if (button < 0) return false;
      const Vec2 p = ToInput({float(e.button.x), float(e.button.y)});
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        input_.InjectMouseDown(button, p);
      } else {
        input_.InjectMouseUp(button, p);
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) return false;
      // A flipped wheel reports its steps with the opposite sign; turning it back keeps positive
      // as away from the user.
      const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      input_.InjectWheel(static_cast<float>(steps));
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      input_.InjectMouseMove(ToInput({float(e.motion.x), float(e.motion.y)}));
      return true;

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      // A finger at x = 0.25 in a window 800 wide is at 200 in window coordinates, the same form
      // ToInput gets for the mouse.
      const Vec2 p = ToInput({e.tfinger.x * window_.x, e.tfinger.y * window_.y});
      const std::int64_t source = e.tfinger.fingerId;
      if (e.type == SDL_FINGERDOWN) {
        input_.InjectTouchDown(source, p);
      } else if (e.type == SDL_FINGERMOTION) {
        input_.InjectTouchMove(source, p);
      } else {
        input_.InjectTouchUp(source, p);
      }
      return true;
    }

    case SDL_TEXTINPUT:
      // SDL may deliver text although no field wants it, for example before the first
      // SyncTextInput.
      if (!input_.TextInputWanted()) return false;
      input_.InjectText(e.text.text);
      return true;

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Only downs are offered to the text field. The matching up goes on to InjectKeyUp, which
      // does nothing for a key that is not held.
      if (e.type == SDL_KEYDOWN && input_.TextInputWanted() && HandleTextKey(e.key)) return true;
      const auto key = KeyOf(e.key.keysym.sym);
      if (!key) return false;
      if (e.type == SDL_KEYUP) {
        input_.InjectKeyUp(*key);  // always: a key held when a field took the focus is let go
      } else if (!e.key.repeat) {
        if (input_.TextInputWanted() && !ActsWhileTyping(*key)) return false;
        input_.InjectKeyDown(*key);
      }
      return true;
    }

    case SDL_CONTROLLERDEVICEADDED: {
      // Here `which` is a device index, while the removed event carries an instance id. pads_ is
      // therefore keyed by the instance id, read from the opened controller.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) return false;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (pads_.count(id)) {  // already open (SDL also announces the controllers present at start)
        // Opening a controller that is already open only adds a reference in SDL, so this close
        // gives that one back and the stored handle stays usable.
        SDL_GameControllerClose(pad);
        return false;
      }
      pads_[id] = pad;
      input_.InjectPadConnected();
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      // Ignoring unknown ids keeps Input's count of controllers in step with pads_.
      if (it == pads_.end()) return false;
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      input_.InjectPadDisconnected();
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto button = PadButtonOf(e.cbutton.button);
      if (!button) return false;
      input_.InjectPadButton(*button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
      // An event carries one axis, so the other is taken from the stick Input last stored. With
      // (0.6, 0) stored, a y value of -32767 gives (0.6, 1).
      Vec2 stick = input_.PadStick();
      // SDL's y grows downwards; the game's up is +y.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        stick.x = AxisValue(e.caxis.value);
      else
        stick.y = -AxisValue(e.caxis.value);
      input_.InjectPadStick(stick);
      return true;
    }

    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          input_.InjectApplicationFocus(true);
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input_.InjectApplicationFocus(false);
          return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          input_.InjectApplicationPause(true);
          return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          input_.InjectApplicationPause(false);
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          // data1 and data2 are the new width and height; later positions are mapped with them.
          window_ = {float(e.window.data1), float(e.window.data2)};
          return true;
        default:
          return false;
      }

    // Both events arrive on the way to the background, but Input drops the repeat, so one Pause is
    // queued.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      input_.InjectApplicationPause(true);
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      input_.InjectApplicationPause(false);
      return true;
    case SDL_APP_TERMINATING:
    case SDL_QUIT:
      // Only raises a flag; the application decides when to act on QuitRequested.
      input_.RequestQuit();
      return true;
    default:
      return false;
  }
}

}  // namespace engine
