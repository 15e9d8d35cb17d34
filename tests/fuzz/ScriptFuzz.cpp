// The headless script format: any text parses or gives one "FILE:LINE: message" error, and every parsed
// command has the arguments its command takes.
#include <cmath>

#include "FuzzSupport.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::AsText(data, size));
  std::string error;
  // The name given here is what an error must start with, as checked below.
  const auto script = app::Script::Parse(text, "fuzz.txt", error);
  if (!script) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    fuzz::Check(error.rfind("fuzz.txt:", 0) == 0, "a script error does not start with FILE:LINE");
    return 0;
  }
  using Op = app::ScriptCommand::Op;
  for (const auto& c : script->commands) {
    fuzz::Check(c.line >= 1, "a command has no line number");
    // Applies to every command, also those whose argument count the switch leaves alone.
    for (double n : c.numbers) fuzz::Check(std::isfinite(n), "a script number is not finite");
    switch (c.op) {
      case Op::Drag:
        fuzz::Check(c.numbers.size() == 5, "drag without its five numbers");
        break;
      case Op::Down:
      case Op::Move:
      case Op::Up:
      case Op::Tap:
        fuzz::Check(c.numbers.size() == 2, "a touch without its two coordinates");
        break;
      case Op::Click:
      case Op::Key:
      case Op::Screenshot:
      case Op::Dump:
        fuzz::Check(!c.text.empty(), "a command without its text argument");
        break;
      // Commands without a case pass with whatever arguments they carry, so a new command that
      // takes arguments needs its own case above.
      default:
        break;
    }
  }
  return 0;
}
