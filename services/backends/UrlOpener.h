#pragma once
// Opening a web address in the user's browser. Main thread.
#include <string>
#include <string_view>
#include <vector>

namespace qb {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  /// False (logged) when the address could not be handed to a browser.
  virtual bool Open(std::string_view url) = 0;
  /// Addresses that were handed on but that no browser took in the end (since the last call).
  virtual std::vector<std::string> TakeFailures() { return {}; }
};

/// The desktop browser through engine::Application::OpenUrl: the program is started with an argument
/// vector, never through a shell, and only http(s) addresses without spaces or control characters pass.
class SystemUrlOpener final : public IUrlOpener {
 public:
  bool Open(std::string_view url) override;
  std::vector<std::string> TakeFailures() override;
};

/// Opens nothing but keeps every web address it was given (headless runs: scripts read them in the state
/// dump); other addresses are refused as the browser's opener refuses them.
class RecordingUrlOpener final : public IUrlOpener {
 public:
  bool Open(std::string_view url) override;
  std::vector<std::string> opened;
};

}  // namespace qb
