#pragma once
// Helpers for the pixel tests: offscreen renderers on the test fixtures and coverage counts.
#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace engine::test {

inline std::filesystem::path RenderFixtures() { return std::filesystem::path(QUELLBRAND_TEST_DIR) / "fixtures" / "render"; }

inline std::unique_ptr<SdlRenderer> MakeOffscreen(Vec2 logical, int targetW, int targetH,
                                                  std::filesystem::path dataRoot = RenderFixtures()) {
  RendererOptions o;
  o.logicalSize = logical;
  o.dataRoot = std::move(dataRoot);
  return SdlRenderer::CreateOffscreen(o, targetW, targetH);
}

inline bool IsBlack(Rgba8 p) { return p.r < 8 && p.g < 8 && p.b < 8; }
inline bool IsWhite(Rgba8 p) { return p.r > 247 && p.g > 247 && p.b > 247; }
inline bool IsLit(Rgba8 p) { return p.r > 127 || p.g > 127 || p.b > 127; }
inline bool IsRed(Rgba8 p) { return p.r > 200 && p.g < 50 && p.b < 50; }
inline bool IsGreen(Rgba8 p) { return p.g > 200 && p.r < 50 && p.b < 50; }
inline bool IsBlue(Rgba8 p) { return p.b > 200 && p.r < 50 && p.g < 50; }

/// Fraction of pixels in [x0,x1)×[y0,y1) (target pixels) that satisfy `pred`.
inline double Coverage(const PixelImage& img, int x0, int y0, int x1, int y1,
                       const std::function<bool(Rgba8)>& pred = IsLit) {
  long hit = 0, all = 0;
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x, ++all) hit += pred(img.At(x, y)) ? 1 : 0;
  return all ? static_cast<double>(hit) / static_cast<double>(all) : 0.0;
}

}  // namespace engine::test

namespace engine::test {

/// A fresh directory under the system temp folder, removed again at the end of the test.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "quellbrand-render-";
    name += info ? std::string(info->test_suite_name()) + "-" + info->name() : "x";
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::test
