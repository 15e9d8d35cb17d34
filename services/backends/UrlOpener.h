#pragma once
// Opening a web address in the user's browser. Main thread.
#include <string_view>

namespace qb {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  /// False (logged) when the address could not be handed to a browser.
  virtual bool Open(std::string_view url) = 0;
};

/// The desktop browser through engine::Application::OpenUrl: the program is started with an argument
/// vector, never through a shell, and only http(s) addresses without spaces or control characters pass.
class SystemUrlOpener final : public IUrlOpener {
 public:
  bool Open(std::string_view url) override;
};

}  // namespace qb
