#pragma once
// The start-up scenes, built in code:
//   "LogoScene"     MainCanvas (Background, TitleDragon, Title); LogoController
//   "LoadingScene"  MainCanvas (Background, Logo, Title, LoadingText); LoadingScene
//   "AgreeScene"    MainCanvas with AgreeController and Window/{Title, Terms, Check1, Check2, Hint,
//                   CloseButton}; Check1 and Check2 toggle their Mark
namespace engine {
class Scene;
}

namespace qb {

void BuildLogoScene(engine::Scene& scene);
void BuildLoadingScene(engine::Scene& scene);
void BuildAgreeScene(engine::Scene& scene);

}  // namespace qb
