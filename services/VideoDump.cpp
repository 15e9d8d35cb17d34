/*
 * Builds a JSON snapshot of the rewarded-video state. The interlude part comes from the one now on
 * screen, if any, and the two waits come from objects made and loaded just for this call, so the
 * dump keeps no state of its own.
 */
#include "services/VideoDump.h"

#include <algorithm>
#include <cmath>

#include "services/RewardInterlude.h"
#include "services/RewardVideo.h"

namespace qb {

namespace {

const char* PageName(RewardInterlude::PageKind kind) {
  switch (kind) {
    case RewardInterlude::PageKind::Tip:
      return "tip";
    case RewardInterlude::PageKind::Ball:
      return "ball";
    case RewardInterlude::PageKind::Port:
      return "port";
  }
  return "?";
}

}  // namespace

nlohmann::json VideoDumpSection() {
  nlohmann::json interlude = nullptr;
  // Without a shown interlude the value stays JSON null. The seconds round up to tenths: 2.31
  // becomes 23.1, then 24, then 2.4, so time still left never reads as 0.
  if (const RewardInterlude* shown = ShownRewardInterlude())
    interlude = {{"page", PageName(shown->pageKind)},
                 {"index", shown->pageIndex},
                 {"secondsLeft", std::ceil(shown->secondsLeft() * 10) / 10}};
  RewardVideoDiamond diamond;
  diamond.Init();
  RewardVideoItem item;
  item.Load();
  const bool diamondReady = diamond.IsShowRewardedVideoAd();
  const bool itemReady = item.IsShowRewardedVideoAd();
  return {
      {"interlude", interlude},
      {"diamond",
       {{"ready", diamondReady}, {"secondsLeft", diamondReady ? 0 : std::max(0, diamond.GetRewardVideoLeftTime())}}},
      {"item",
       {{"ready", itemReady},
        {"secondsLeft", std::max(0, item.GetRewardVideoLeftTime())},
        {"leftToday", item.GetRewardVideoLeftCount()}}}};
}

}  // namespace qb
