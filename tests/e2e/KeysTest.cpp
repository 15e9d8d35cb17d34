// The keyboard and a gamepad through the real binary, headless: a volley aimed and fired by keys alone
// keeps its angle in the run save, a menu walked by keys opens the shop and closes it, and an injected
// controller aims, pauses and fires.
#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"

namespace {

using e2e::GameProcess;
using nlohmann::json;

// A new normal run from the main menu, past the tutorial, ready to aim.
const std::string kNewNormalRun =
    "scene MainScene 30\nframes 5\nclick MainCanvas/NormalModeButton\nframes 3\nclick SkipButton\n"
    "scene GameScene 30\nwait 1.5\n";

/// The launch angle (0..360) a volley aimed at `aim` degrees (positive to the left) is fired along.
double ShotAngleOf(double aim) { return aim < 0 ? aim + 360 : aim; }

TEST(Keys, AVolleyAimedAndFiredByKeysKeepsItsAngleInTheRunSave) {
  GameProcess g;
  auto script = g.WriteScript("keys.txt", kNewNormalRun +
                                              "keydown right\nwait 3\nkeyup right\nframes 2\ndump limit.json\n"
                                              "key left\nkey left\nkey a\nkey shift+left\ndump aimed.json\n"
                                              "key space\nwait 0.3\ndump flying.json\nquit\n");
  auto r = g.Run({"--headless", "--seed", "3", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  // Held, the aim sweeps to the finger's limit at the centre of the board, and no further.
  const json limit = g.ReadJson("limit.json");
  ASSERT_EQ(limit["run"]["launchPoint"]["x"], 0.0);
  EXPECT_NEAR(limit["aim"]["angle"].get<double>(), -82.0, 1e-3);
  EXPECT_TRUE(limit["aim"]["keyAim"]);
  const json aimed = g.ReadJson("aimed.json");
  const double angle = aimed["aim"]["angle"].get<double>();
  EXPECT_NEAR(angle, -82.0 + 3.0 + 0.2, 1e-3);

  const json flying = g.ReadJson("flying.json");
  EXPECT_EQ(flying["run"]["state"], "Flying");
  EXPECT_FALSE(flying["aim"]["inputEnable"]);
  // The run save holds the volley to fire again: along the chosen angle.
  const json save = g.ReadJson("Dragon_data_stage");
  ASSERT_EQ(save["CharacterShotAngles"].size(), 1u);
  EXPECT_NEAR(save["CharacterShotAngles"][0].get<double>(), ShotAngleOf(angle), 1e-2);
  EXPECT_TRUE(save["CharacterFire"]);
}

TEST(Keys, AMenuWalkedByKeysOpensTheShopAndClosesIt) {
  GameProcess g;
  // The first start shows the news banner over the menu: its buttons are the only ones in reach.
  auto script = g.WriteScript("menu.txt",
                              "scene MainScene 30\nframes 5\n"
                              "key right\ndump banner.json\nkey right\nkey enter\nframes 3\n"
                              "key down\nkey down\nkey down\nkey down\nkey left\nkey left\ndump menu.json\n"
                              "key enter\nframes 5\ndump shop.json\n"
                              "key up\nkey up\nkey up\nkey left\nkey up\ndump back.json\n"
                              "key enter\nframes 5\ndump closed.json\nquit\n");
  auto r = g.Run({"--headless", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const json banner = g.ReadJson("banner.json");
  EXPECT_TRUE(banner["focus"]["visible"]);
  EXPECT_EQ(banner["focus"]["button"], "MainCanvas/BannerPanel/Window/PlayButton");
  const json menu = g.ReadJson("menu.json");
  EXPECT_EQ(menu["focus"]["button"], "MainCanvas/ShopButton");
  EXPECT_TRUE(menu["popups"].empty());
  const json shop = g.ReadJson("shop.json");
  EXPECT_EQ(shop["popups"], json::array({"ItemShopPopup"}));
  EXPECT_FALSE(shop["focus"]["visible"]) << "the pressed button is under the window now";
  const json back = g.ReadJson("back.json");
  EXPECT_EQ(back["focus"]["button"], "MainCanvas/ItemShopPopup/Window/ShopBackButton");
  const json closed = g.ReadJson("closed.json");
  EXPECT_TRUE(closed["popups"].empty());
  EXPECT_EQ(closed["scene"], "MainScene");
}

TEST(Keys, AnInjectedGamepadAimsPausesAndFires) {
  GameProcess g;
  auto script = g.WriteScript("pad.txt", kNewNormalRun +
                                             "pad connect\npad stick -1 0\nwait 0.5\npad stick 0 0\n"
                                             "pad press right\ndump aimed.json\n"
                                             "pad press start\nframes 2\ndump paused.json\n"
                                             "pad press b\nframes 2\ndump resumed.json\n"
                                             "pad press a\nwait 0.3\ndump flying.json\nquit\n");
  auto r = g.Run({"--headless", "--seed", "3", "--script", script.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  const json aimed = g.ReadJson("aimed.json");
  EXPECT_EQ(aimed["focus"]["gamepads"], 1);
  EXPECT_TRUE(aimed["aim"]["keyAim"]);
  const double angle = aimed["aim"]["angle"].get<double>();
  EXPECT_GT(angle, 5.0) << "the stick swept to the left";
  EXPECT_EQ(g.ReadJson("paused.json")["popups"], json::array({"Pause"}));
  const json resumed = g.ReadJson("resumed.json");
  EXPECT_TRUE(resumed["popups"].empty());
  EXPECT_TRUE(resumed["aim"]["inputEnable"]);

  EXPECT_EQ(g.ReadJson("flying.json")["run"]["state"], "Flying");
  const json save = g.ReadJson("Dragon_data_stage");
  ASSERT_EQ(save["CharacterShotAngles"].size(), 1u);
  EXPECT_NEAR(save["CharacterShotAngles"][0].get<double>(), ShotAngleOf(angle), 1e-2);
}

}  // namespace
