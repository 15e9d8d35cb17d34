#pragma once
// Text from outside (a script line, an option value) on its way to the terminal.
#include <string>
#include <string_view>

namespace app {

/// Replaces control bytes (C0, DEL, the C1 range) and bytes that are not UTF-8 by \xNN, so the text
/// cannot drive the terminal it is shown on. Printable UTF-8 (Korean too) passes unchanged.
std::string EscapeForTerminal(std::string_view text);

}  // namespace app
