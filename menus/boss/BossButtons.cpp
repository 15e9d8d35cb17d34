/*
 * Keeps the arrows and page dots in step with the scroll view. Page turns, whether by arrow or by
 * the list itself, come back through onPageChanged into PageChanged, the one place that stores the
 * page and redraws the controls. Widgets are held as ids and looked up at each use, so a destroyed
 * one is skipped.
 */
#include "menus/boss/BossButtons.h"

#include <algorithm>
#include <string>

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/io/SettingsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "menus/boss/BossSeries.h"

namespace qb {

namespace {

engine::ScrollView* Scroll(engine::ObjectId id) {
  engine::GameObject* o = engine::Live(id);
  return o ? o->GetComponent<engine::ScrollView>() : nullptr;
}

void SetInteractable(engine::ObjectId id, bool on) {
  if (engine::GameObject* o = engine::Live(id))
    if (auto* b = o->GetComponent<engine::Button>()) b->SetInteractable(on);
}

}  // namespace

void BossButtons::Start() {
  const int start = bossselect::StartPage(engine::Settings().GetString(bossselect::LAST_PLAYED_MODE_KEY, ""));
  if (engine::ScrollView* scroll = Scroll(ButtonHorizontalScroll)) {
    const engine::ObjectId self = gameObject().id();
    // Captures the id instead of this, so an event arriving after the component is gone finds
    // nothing and is dropped.
    scroll->onPageChanged.AddListener([self](int page) {
      if (engine::GameObject* o = engine::Live(self))
        if (auto* buttons = o->GetComponent<BossButtons>()) buttons->PageChanged(page);
    });
    scroll->SetPage(start, false);
  }
  // Called directly as well, so the arrows and dots are right even without a scroll view.
  PageChanged(start);
}

void BossButtons::ShowPage(int page) {
  page = std::clamp(page, 0, bossselect::kSeriesCount - 1);
  if (engine::ScrollView* scroll = Scroll(ButtonHorizontalScroll)) scroll->SetPage(page, false);
  PageChanged(page);
}

void BossButtons::PageChanged(int page) {
  _currentPage = page;
  // Both arrows go on first and the ends are then switched off; a list with a single page would
  // end with both off.
  SetInteractable(LeftButton, true);
  SetInteractable(RightButton, true);
  if (page >= bossselect::kSeriesCount - 1) SetInteractable(RightButton, false);
  if (page <= 0) SetInteractable(LeftButton, false);
  for (std::size_t i = 0; i < PageDots.size(); ++i)
    if (engine::GameObject* dot = engine::Live(PageDots[i]))
      if (auto* picture = dot->GetComponent<engine::Picture>())
        picture->SetSprite(static_cast<int>(i) == page ? "Textures/UI/PageDot_On" : "Textures/UI/PageDot_Off");
}

void BossButtons::OnClickArrowButton() { SoundManager::Play(); }

void BossButtons::OnClickLeft() {
  OnClickArrowButton();
  // _currentPage is not touched here; it follows once the scroll view reports the new page.
  if (engine::ScrollView* scroll = Scroll(ButtonHorizontalScroll)) scroll->PreviousPage();
}

void BossButtons::OnClickRight() {
  OnClickArrowButton();
  if (engine::ScrollView* scroll = Scroll(ButtonHorizontalScroll)) scroll->NextPage();
}

}  // namespace qb
