#pragma once
// The social network account: sign-in, sign-out, sharing a link or a screenshot.
//
// Calls come from the main thread; answers may come later and on any thread (callers hand them over to
// the main thread and give up on an answer that does not come).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

/// A picture of the screen: 24-bit RGB, row-major, top row first.
struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes
  bool Empty() const { return rgb.empty(); }
};

class IShare {
 public:
  using Done = std::function<void(bool succeeded)>;

  virtual ~IShare() = default;
  virtual void Init() = 0;
  virtual void Login(Done done) = 0;
  virtual void Logout() = 0;
  virtual void ShareLink(std::string_view url, Done done) = 0;
  virtual void ShareScreenshot(const ScreenPicture& picture, Done done) = 0;
  /// Where the last shared screenshot went, for the player (a file's path); empty when the service does
  /// not say.
  virtual std::string LastSharedPlace() const { return {}; }
};

}  // namespace qb
