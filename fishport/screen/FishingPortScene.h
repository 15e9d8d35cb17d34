#pragma once
// "FishingPortScene", built in code. Objects that scripts and tests find by path:
//
//   Main Camera
//   MainCanvas                            tag MainCanvas; FishingPortManager, LocalTexts
//     Background
//     Tank/Water/FishGrub                 the creatures (tank units: the container's scale)
//     TopBar/{MainMenuButton, DragonBall (gameScorePoint; Count), VideoButton, TutorialButton}
//     Sizes/{Size_S, Size_M, Size_L, Size_E, Size_D}   counts per kind (FishTextCount)
//     MyPortUi/{FoodButton, CleanButton, RevivalButton, StartButton}
//     MyPortUi/FishCleanBox/{VideoClean, PointClean}, MyPortUi/FishRevivalBox/{FishRevival, AllRevival}
//     MyFishUi/MovePanel/Move/Item_0..3/{Button, Count, Gage/Gage_On}
//     DragonUi/{NoCountDragonPopup, Food_E, Food_D, Rows}
//     FoodUi/Row_0..2/{Food, Stock, LifeTime, Warning, FeedButton}, FoodUi/{Hungry, ShopButton, CloseButton}
//     FoodShopUi/Window/Row_0..4/{Stock, BuyButton}, FoodShopUi/Window/CloseButton
//     RevivalPopupUi/Window/{Yes, No}
//     Tabs/{Button_Port, Button_Fish, Button_Dragon}
//     TestButtonGrup/Test_0..9, Test_99   (only with the developer flag)
namespace engine {
class Scene;
}

namespace qb {

void BuildFishingPortScene(engine::Scene& scene);
/// Registers the scene and its templates.
void RegisterFishingPortScene();

}  // namespace qb
