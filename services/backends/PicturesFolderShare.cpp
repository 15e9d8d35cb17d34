/*
 * Answers sign-in, link and screenshot requests on the spot, so `done` has run by the time a
 * method returns. A screenshot passes from folder lookup through PNG encoding and the choice of a
 * free name to the write, and the first step that fails ends it with false.
 */
#include "services/backends/PicturesFolderShare.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/io/Files.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Logging.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/PngImage.h"
#include "services/ServiceBackends.h"

namespace qb {

// An empty source is replaced here, so ShareScreenshot can call _folder without testing it.
PicturesFolderShare::PicturesFolderShare(FolderSource folder)
    : _folder(folder ? std::move(folder) : FolderSource([] { return engine::UserFolders::Pictures(); })) {}

void PicturesFolderShare::Login(Done done) {
  if (done) done(true);
}

void PicturesFolderShare::ShareLink(std::string_view url, Done done) {
  const bool opened = Backends().urls->Open(url);
  if (done) done(opened);
}

std::filesystem::path PicturesFolderShare::FreeName(const std::filesystem::path& folder, std::string_view stamp) {
  std::error_code error;
  // With stamp S, the names tried are Quellbrand_S.png, Quellbrand_S_2.png, Quellbrand_S_3.png. A
  // missing folder reads as "not found", so the first name is returned and the problem surfaces at
  // the write.
  for (int n = 1;; ++n) {
    const std::string name =
        n == 1 ? fmt::format("Quellbrand_{}.png", stamp) : fmt::format("Quellbrand_{}_{}.png", stamp, n);
    const auto candidate = folder / name;
    // A dangling link counts as taken too: nothing is ever written through one.
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return candidate;
  }
}

void PicturesFolderShare::ShareScreenshot(const ScreenPicture& picture, Done done) {
  // Captures by reference, so it must not outlive this call.
  auto finish = [&](bool ok) {
    if (done) done(ok);
  };
  const auto folder = _folder();
  if (!folder) {
    engine::log::Warn("No pictures folder and no home folder: the screenshot was not saved");
    finish(false);
    return;
  }
  const auto png = engine::EncodeRgbPng(picture.width, picture.height, picture.rgb);
  if (!png) {
    finish(false);
    return;
  }
  // Read once, so all six fields belong to the same moment; 7 March 2024, 09:05:02 gives
  // 2024-03-07_09-05-02.
  const engine::DateTime now = engine::DateTime::Now();
  const std::string stamp = fmt::format("{:04}-{:02}-{:02}_{:02}-{:02}-{:02}", now.Year(), now.Month(), now.Day(),
                                        now.Hour(), now.Minute(), now.Second());
  const auto file = FreeName(*folder, stamp);
  std::string error;
  if (!engine::Files::WriteAtomicCopy(file, *png, &error)) {
    engine::log::Warn("The screenshot could not be saved as {}: {}", file.string(), error);
    finish(false);
    return;
  }
  // Set only after a successful write; a failed share leaves the previous path in place.
  _last = file;
  engine::log::Info("Screenshot saved as {}", file.string());
  finish(true);
}

}  // namespace qb
