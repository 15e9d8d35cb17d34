#pragma once
// Sharing on the desktop: the local account is always signed in (the answer comes at once), a screenshot
// is saved as a PNG of its own in the user's pictures folder (xdg-user-dir PICTURES, else the home
// folder) and a link is opened in the browser. Main thread.
#include <filesystem>
#include <functional>
#include <optional>

#include "services/backends/Share.h"

namespace qb {

class PicturesFolderShare final : public IShare {
 public:
  /// Where pictures go; empty: the user's pictures folder, looked up at every share.
  using FolderSource = std::function<std::optional<std::filesystem::path>()>;
  explicit PicturesFolderShare(FolderSource folder = {});

  void Init() override {}
  void Login(Done done) override;
  void Logout() override {}
  void ShareLink(std::string_view url, Done done) override;
  void ShareScreenshot(const ScreenPicture& picture, Done done) override;
  std::string LastSharedPlace() const override { return _last.string(); }

  /// A name that is free in `folder`: "Quellbrand_<date>_<time>.png", then "..._2.png" and so on.
  static std::filesystem::path FreeName(const std::filesystem::path& folder, std::string_view stamp);

 private:
  FolderSource _folder;
  std::filesystem::path _last;
};

}  // namespace qb
