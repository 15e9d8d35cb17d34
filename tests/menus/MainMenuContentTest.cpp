// What the start-up screens, the main menu (with the boss mode pages), the tutorial, the options and a boss
// series' stage list show is shipped: every picture is art that
// exists, and every label's text is in both the Korean and the English table.
#include "StartupTestSupport.h"
#include "core/ChangeText.h"
#include "core/TextID.h"
#include "engine/io/Resources.h"
#include "engine/ui/Picture.h"
#include "menus/boss/BossModePanel.h"
#include "menus/tutorial/TutorialOverlay.h"
#include "ui/LocalTexts.h"

namespace {

using namespace startup_test;
using qb::SceneIndex;

class MainMenuContentTest : public MenuFlowTest {
 protected:
  /// Builds the scene (with the tutorial and the boss mode pages over the main menu) without letting its
  /// routines run.
  void Build(std::string_view scene) {
    eng().scenes().LoadScene(std::string(scene));
    if (scene == SceneIndex::MainScene) {
      ASSERT_NE(qb::CreateTutorialOverlay(), nullptr);
      ASSERT_NE(qb::OpenBossModePanel(engine::GameObject::FindWithTag(std::string(qb::Tag::MainCanvas))), nullptr);
    }
  }
  static std::vector<engine::GameObject*> Everything() {
    std::vector<engine::GameObject*> out;
    std::vector<engine::GameObject*> todo = engine::Engine::Get().scenes().activeScene()->rootObjects();
    while (!todo.empty()) {
      engine::GameObject* o = todo.back();
      todo.pop_back();
      out.push_back(o);
      for (auto* c : o->children()) todo.push_back(c);
    }
    return out;
  }
};

constexpr std::string_view kScenes[] = {SceneIndex::LogoScene, SceneIndex::LoadingScene, SceneIndex::AgreeScene,
                                        SceneIndex::MainScene, SceneIndex::OptionScene,  SceneIndex::BossStageScene};

TEST_F(MainMenuContentTest, EveryPictureIsShippedArt) {
  for (std::string_view scene : kScenes) {
    SCOPED_TRACE(scene);
    Build(scene);
    int pictures = 0;
    for (engine::GameObject* o : Everything())
      for (auto* p : o->GetComponents<engine::Picture>()) {
        if (p->sprite().empty()) continue;  // a plain colour
        ++pictures;
        EXPECT_TRUE(engine::Resources::Exists(p->sprite(), {".svg", ".png"})) << o->Path() << ": " << p->sprite();
      }
    EXPECT_GT(pictures, 0);
  }
}

TEST_F(MainMenuContentTest, EveryLabelTextIsInBothTables) {
  for (const char* country : {"KOR", "USA"}) {
    const auto table = qb::TextManager::LoadTable(country);
    ASSERT_TRUE(table) << country;
    auto has = [&](const std::string& key) {
      const auto it = table->find(key);
      return it != table->end() && it->second && !it->second->empty();
    };
    int checked = 0;
    for (std::string_view scene : kScenes) {
      SCOPED_TRACE(std::string(country) + " " + std::string(scene));
      Build(scene);
      for (engine::GameObject* o : Everything()) {
        for (auto* texts : o->GetComponents<qb::ui::LocalTexts>())
          for (const auto& b : texts->bindings) {
            EXPECT_TRUE(has(b.key)) << b.key;
            ++checked;
          }
        for (auto* texts : o->GetComponents<qb::ChangeText>())
          for (const auto& b : texts->list) {
            EXPECT_TRUE(has(std::string(qb::ToName(b.type)))) << qb::ToName(b.type);
            ++checked;
          }
      }
    }
    EXPECT_GT(checked, 40);  // the tutorial alone has 24
    EXPECT_TRUE(has("ComingSoon"));
  }
}

}  // namespace
