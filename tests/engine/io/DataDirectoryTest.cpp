/*
 * Checks how the data folder is chosen and created. Resolve takes the first usable source of
 * override, own environment variable, XDG folder and home; Path also creates the folder. The
 * override is static and outlives a test, so it has to be cleared again.
 */
#include "engine/io/DataDirectory.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

using test::ScopedEnv;

// In `env` and `xdg`, nullopt means the variable is not set, while "" means it is set but empty.
struct Case {
  const char* what;
  const char* setter;
  std::optional<std::string> env, xdg;
  const char* expected;  // "HOME/..." is relative to the fake home
};

TEST(DataDirectory, SetterThenEnvironmentThenXdgThenHome) {
  const Case cases[] = {
      {"setter wins", "/set", "/env", "/xdg", "/set"},
      {"environment next", "", "/env", "/xdg", "/env"},
      {"empty environment ignored", "", "", "/xdg", "/xdg/quellbrand"},
      {"XDG next", "", std::nullopt, "/xdg", "/xdg/quellbrand"},
      {"relative XDG ignored", "", std::nullopt, "relative", "HOME/.local/share/quellbrand"},
      {"home last", "", std::nullopt, std::nullopt, "HOME/.local/share/quellbrand"},
  };
  ScopedEnv home("HOME", "/home/player");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv env("QUELLBRAND_DATA_DIR", c.env);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    DataDirectory::SetOverride(c.setter);
    std::string expected = c.expected;
    // Drops the four letters of "HOME" and keeps the slash after them.
    if (expected.rfind("HOME", 0) == 0) expected = "/home/player" + expected.substr(4);
    EXPECT_EQ(DataDirectory::Resolve(), fs::path(expected));
  }
  // The next test expects the XDG folder, and a leftover override would win over it.
  DataDirectory::SetOverride({});
}

TEST(DataDirectory, PathCreatesTheFolder) {
  test::ScratchDir dir;
  ScopedEnv env("QUELLBRAND_DATA_DIR", std::nullopt);
  ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").string());
  const fs::path p = DataDirectory::Path();
  EXPECT_EQ(p, dir / "xdg/quellbrand");
  EXPECT_TRUE(fs::is_directory(p));
  // The folder itself is private; a folder that was there keeps what its owner chose.
  EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_all);
  // Widened to 0750, so that a second Path() tightening the folder again would show.
  fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  DataDirectory::Path();
  EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

}  // namespace
}  // namespace engine
