/*
 * Shows one boss series from the profile and handles its press. Refresh reads the state and fills
 * the card; OnClickButton either enters the series or goes to the purchase question, whose answer
 * writes the profile and refreshes the card. Entering records the series, saves, and loads the
 * stage scene. Popup answers arrive later, so their callbacks look up managers and the card again.
 */
#include "menus/boss/BossModeButton.h"

#include <string>

#include "boss/BossDataManager.h"
#include "core/Constants.h"
#include "core/GameSceneManager.h"
#include "core/MessageManager.h"
#include "core/PopupManager.h"
#include "core/SoundManager.h"
#include "core/TempDataManager.h"
#include "core/TextManager.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "menus/boss/BossSeries.h"
#include "profile/UserManager.h"
#include "services/AnalyticsManager.h"

namespace qb {

namespace {

void SetText(engine::ObjectId id, const std::string& text) {
  if (engine::GameObject* o = engine::Live(id))
    if (auto* label = o->GetComponent<engine::Label>()) label->SetText(text);
}

}  // namespace

void BossModeButton::Refresh() {
  auto& user = UserManager::Instance();
  // The two flags can differ: a free series may look open before its first press has marked it as
  // bought.
  _enable = user.IsBossModeBuy(BossModeType);
  _looksOpen = bossselect::IsSeriesOpen(BossModeType);
  if (auto* face = gameObject().GetComponent<engine::Picture>()) face->SetSprite(_looksOpen ? MainImage : LockedImage);
  engine::SetActive(NewMark, _looksOpen && !user.IsBossModePlayed(BossModeType));
  engine::SetActive(Progress, _looksOpen);
  engine::SetActive(PlayButton, _looksOpen);
  engine::SetActive(PriceTag, !_looksOpen);
  engine::SetActive(BuyButton, !_looksOpen);

  // Both stay 0 when the series has no stage list, so the texts still get a valid value.
  int stages = 0, stars = 0;
  if (const auto* list = BossDataManager::Instance().GetBossEnumerator(BossModeType)) {
    stages = static_cast<int>(list->size());
    for (const BossData* stage : *list) stars += bossselect::EarnedStars(*stage);
  }
  const int cleared = user.GetBossClearStageCount(BossModeType);
  SetText(ClearedText, std::to_string(cleared) + " / " + std::to_string(stages));
  // Each stage counts for three stars: 10 stages with 7 stars earned show "7 / 30".
  SetText(StarText, std::to_string(stars) + " / " + std::to_string(stages * 3));
  SetText(PriceText, std::to_string(bossselect::SeriesPrice(BossModeType)));
}

void BossModeButton::OnClickButton() {
  auto& user = UserManager::Instance();
  // A series that costs nothing is the player's at the first press.
  if (bossselect::SeriesPrice(BossModeType) == 0) {
    // Not saved at this point; Enter follows in the same press and its SaveDefaultData comes after
    // this change.
    user.SetBossModeBuy(BossModeType);
    _enable = true;
  }
  TempDataManager::Instance().PushData(TempDataManager::Key::Mode, BossModeType);
  SoundManager::Play();
  if (_enable) {
    Enter();
    return;
  }
  OfferPurchase();
}

void BossModeButton::Enter() {
  auto& user = UserManager::Instance();
  // BossButtons::Start reads this key to choose its opening page.
  engine::Settings().SetString(bossselect::LAST_PLAYED_MODE_KEY, std::string(ToName(BossModeType)));
  user.SetBossModePlayed(BossModeType);
  user.SaveDefaultData();
  MessageManager::Instance().Clear();
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowLoading(false);
  AnalyticsManager::Instance().SendView(std::string(AnalyticsManager::SceneName::BossStage) +
                                        std::string(ToName(BossModeType)));
  GameSceneManager::Load(SceneIndex::BossStageScene);
}

void BossModeButton::OfferPurchase() {
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  auto& user = UserManager::Instance();
  auto& texts = TextManager::Instance();
  const int price = bossselect::SeriesPrice(BossModeType);
  // A balance that is too low ends here with an offer to open the diamond shop, so the purchase
  // question appears only when the price can be paid.
  if (!user.CheckDiamond(price)) {
    popups->ShowNoticePopup(NoticePopup::ButtonType::YesOrNo, texts.GetText(TextID::LackDiamond), [](bool yes) {
      if (!yes) return;
      if (PopupManager* p = PopupManager::Instance()) p->ShowPopup(PopupManager::Popup::DiamondShopPopup);
    });
    return;
  }
  // The answer may come after this card is destroyed. The id lets the callback check for that, and
  // the copied series and price let the purchase go through without the card.
  const engine::ObjectId self = gameObject().id();
  const ModeType series = BossModeType;
  popups->ShowNoticePopup(
      NoticePopup::ButtonType::YesOrNo,
      bossselect::FillFormat(texts.GetText(TextID::BuyBoss), bossselect::SeriesTitle(series), std::to_string(price)),
      [self, series, price](bool yes) {
        if (!yes) return;
        auto& u = UserManager::Instance();
        // The balance may have changed while the question was up.
        if (!u.CheckDiamond(price)) return;
        // One write holds both the open series and the lower balance: a kill never keeps one without the other.
        u.SetBossModeBuy(series);
        u.UseDiamond(price);
        MessageManager::Instance().Send<MessageID::User_Update_Diamond>(nullptr);
        // Refresh also updates _enable, so the next press enters the series; buying alone does not
        // enter it.
        if (engine::GameObject* o = engine::Live(self))
          if (auto* button = o->GetComponent<BossModeButton>()) button->Refresh();
      });
}

}  // namespace qb
