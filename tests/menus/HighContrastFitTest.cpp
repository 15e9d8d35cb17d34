// The high-contrast look raises small print to its minimum size: no text that fits its box in the normal
// look may run out of it then. Every label of the menu scenes and their popups (the inactive ones too) is
// laid out with the real fonts, in both languages, once as the scene is built normally and once as it is
// built with the switch on.
#include <map>
#include <memory>
#include <string>

#include "StartupTestSupport.h"
#include "core/HighContrast.h"
#include "engine/io/Resources.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UiSystem.h"
#include "menus/boss/BossModePanel.h"
#include "menus/records/RecordsPopups.h"
#include "menus/tutorial/TutorialOverlay.h"

namespace {

using namespace startup_test;
using qb::SceneIndex;

class HighContrastFitTest : public MenuFlowTest {
 protected:
  void SetUp() override {
    MenuFlowTest::SetUp();
    engine::RendererOptions o;
    o.dataRoot = engine::Resources::Root();
    renderer_ = engine::SdlRenderer::CreateOffscreen(o, 1080, 1920);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    qb::HighContrast::Set(false);
    engine::Engine::Reset();  // nothing may keep pictures of the renderer past it
    engine::UiSystem::Get().SetRenderer(nullptr);
    renderer_.reset();
    MenuFlowTest::TearDown();
  }

  /// Builds the scene (the main menu with its popups, the tutorial and the boss pages over it) and lists
  /// the labels whose text runs out of its box: wider than the box, or more than one line taller than it
  /// (a single line may stand a little over a low box; it is centred on it).
  std::map<std::string, std::string> Overflowing(std::string_view scene) {
    eng().scenes().LoadScene(std::string(scene));
    if (scene == SceneIndex::MainScene) {
      qb::CreateTutorialOverlay();
      qb::OpenBossModePanel(engine::GameObject::FindWithTag(std::string(qb::Tag::MainCanvas)));
      qb::OpenAchievementsPopup();
      qb::OpenLeaderboardsPopup(qb::LeaderboardsPopup::DAILY_BOARD_ID);
    }
    engine::UiSystem::Get().SetRenderer(renderer_.get());
    std::map<std::string, std::string> out;
    checked = 0;
    std::vector<engine::GameObject*> todo = eng().scenes().activeScene()->rootObjects();
    while (!todo.empty()) {
      engine::GameObject* o = todo.back();
      todo.pop_back();
      for (auto* c : o->children()) todo.push_back(c);
      for (auto* label : o->GetComponents<engine::Label>()) {
        const engine::Vec2 box = label->rectTransform().rect().size();
        if (label->text().empty() || box.x <= 0) continue;
        const engine::TextLayout& l = label->layout();
        ++checked;
        const bool wide = l.width > box.x + 1;
        const bool tall = l.lines.size() > 1 && l.height > box.y + 1;
        if (wide || tall)
          out[o->Path()] = "'" + label->text() + "' at " + std::to_string(label->usedFontSize()) + ": " +
                           std::to_string(l.width) + "x" + std::to_string(l.height) + " in " + std::to_string(box.x) +
                           "x" + std::to_string(box.y);
      }
    }
    return out;
  }

  int checked = 0;

 private:
  std::unique_ptr<engine::SdlRenderer> renderer_;
};

TEST_F(HighContrastFitTest, NoTextThatFitsItsBoxRunsOutOfItWithTheLargerPrint) {
  for (const char* language : {"USA", "KOR"}) {
    Relaunch(language);
    for (std::string_view scene :
         {SceneIndex::MainScene, SceneIndex::OptionScene, SceneIndex::BossStageScene, SceneIndex::FishingPort}) {
      SCOPED_TRACE(std::string(language) + " " + std::string(scene));
      qb::HighContrast::Set(false);
      const auto normal = Overflowing(scene);
      qb::HighContrast::Set(true);
      const auto large = Overflowing(scene);
      EXPECT_GT(checked, 10);
      EXPECT_GT(engine::Label::MinimumFontSize(), 0);
      for (const auto& [path, what] : large) EXPECT_TRUE(normal.count(path)) << path << ": " << what;
    }
  }
}

}  // namespace
