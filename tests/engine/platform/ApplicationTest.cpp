/*
 * Runs the URL opener against a small script that records its arguments, then compares the
 * recording with the address that was passed in. The opener is a static setting and works in the
 * background, so tests wait for it before they read the recording. The last test covers the quit
 * and screen flags and the build facts.
 */
#include "engine/platform/Application.h"

#include "../io/TestUtil.h"
#include "engine/platform/LogCapture.h"

#include <quellbrand/BuildConfig.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The opener is replaced for each test and cleared in the destructor body, which runs before the
// member `dir` is destroyed.
class OpenUrl : public ::testing::Test {
 protected:
  OpenUrl() {
    // Stands in for xdg-open: writes each argument it was given on its own line.
    const auto script = dir.Write("opener", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out\"\n");
    // The script is started as a program, so it needs the execute bit.
    chmod(script.c_str(), 0755);
    Application::SetUrlOpener(script.string());
  }
  ~OpenUrl() override { Application::SetUrlOpener({}); }
  std::string Recorded() const { return test::ReadFile(dir / "opener.out"); }
  test::ScratchDir dir;
};

TEST_F(OpenUrl, PassesTheAddressAsOneArgumentWithoutAShell) {
  // A shell would split this text at `;`, `|` and `&` and run the parts in `$(...)` and
  // backquotes. One unchanged recorded line shows that none of that happened.
  const std::string url = "https://example.com/share?text=a%20b&x=$(touch${IFS}pwned);'\"`id`|&lang=kor";
  ASSERT_TRUE(Application::OpenUrl(url));
  Application::WaitForUrlOpeners();
  EXPECT_EQ(Recorded(), url + "\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(OpenUrl, OnlyWebAddressesAreOpened) {
  // The scheme is matched without regard to case, and the address is passed on as it was written.
  EXPECT_TRUE(Application::OpenUrl("HTTP://Example.com"));
  Application::WaitForUrlOpeners();
  for (const char* bad : {"", "ftp://example.com", "file:///etc/passwd", "javascript:alert(1)", "http://",
                          "https:///path", "http://a b", "http://a\nb", "-http://x", "example.com", "httpx://a"}) {
    LogCapture log;
    EXPECT_FALSE(Application::OpenUrl(bad)) << bad;
    EXPECT_TRUE(log.Contains("Not opening", Logging::Level::err)) << bad;
  }
  Application::WaitForUrlOpeners();
  // The script truncates its output on each run, so an opener started for one of the refused
  // addresses would have replaced this line.
  EXPECT_EQ(Recorded(), "HTTP://Example.com\n");
}

TEST_F(OpenUrl, MissingProgramIsReported) {
  Application::SetUrlOpener((dir / "no-such-program").string());
  LogCapture log;
  EXPECT_FALSE(Application::OpenUrl("https://example.com"));
  EXPECT_TRUE(log.Contains("Could not start", Logging::Level::err));
}

TEST(Application, ControlFlagsAndFacts) {
  EXPECT_EQ(Application::Version(), QUELLBRAND_VERSION);
  EXPECT_EQ(Application::kPackageName, "com.quellbrand.game");
  EXPECT_FALSE(Application::IsQuitRequested());
  // The quit request is static state. It is reset below so that it does not reach later tests in
  // the process.
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
  Application::ResetQuitRequest();
  EXPECT_FALSE(Application::IsQuitRequested());
  Application::SetKeepScreenAwake(true);
  EXPECT_TRUE(Application::KeepScreenAwake());
  Application::SetKeepScreenAwake(false);
}

}  // namespace
}  // namespace engine
