#pragma once
// The shop's ball page: one box per catalogue ball, in catalogue order, in one column of a scrolling list.
//
//   BallScrollView   on the list's viewport; when created it builds the boxes into the list's content
//                    (box i at column i mod _horizonSlotCount, row i div _horizonSlotCount; the first at
//                    y = FIRST_Y below the content's top edge, each row STEP_Y lower). While shown it
//                    refreshes the boxes on Shop_Buy_BallListRefrash (and once when shown).
//   UICharacterBox   one ball: its tile (ButtonIconName, or ButtonIconName + "_on" once owned), the
//                    selection mark while it is the current ball, the price tag while it is not owned,
//                    and a caption saying it is owned or in use. A tap on a ball not owned asks to buy it
//                    (Shop_Buy_Ball); on an owned one it becomes the current ball.
//
//   <ball id>                        UICharacterBox, the Button (the row)
//     Tile/{Icon, SelectMark}        the ball's picture and the selection mark around it
//     Name, Content                  the ball's name and description
//     BuyBadge/{DiamondSymbol, Price}   the price tag (hidden once owned)
//     State                          "In Use" / "Owned"
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectId.h"
#include "engine/ui/ComponentRef.h"
#include "profile/Catalogues.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace qb {

class UICharacterBox : public engine::Component {
 public:
  engine::ComponentRef<engine::Picture> Icon;
  engine::ComponentRef<engine::Label> NameText, ContentText, PriceText, StateText;
  engine::ObjectId SelectMark, BuyBadge;

  void SetCharacterData(const CharacterData& ballData, std::string icon, std::string ownIcon, bool selected,
                        bool owned);
  void UpdateInfo(bool selected, bool owned);
  void OnClickButton();

  const CharacterData* data() const { return _ballData; }
  bool selected() const { return _selected; }
  bool owned() const { return _owned; }

 private:
  const CharacterData* _ballData = nullptr;
  std::string _icon, _ownIcon;
  bool _selected = false;
  bool _owned = false;
};

class BallScrollView : public engine::Component {
 public:
  static constexpr float FIRST_Y = -280;
  static constexpr float STEP_Y = 175;
  static constexpr float STEP_X = 0;  // one column
  static constexpr float BOX_WIDTH = 880;
  static constexpr float BOX_HEIGHT = 160;

  /// The list's content, where the boxes go.
  engine::ObjectId Content;
  int _horizonSlotCount = 1;

  const std::vector<engine::ComponentRef<UICharacterBox>>& boxes() const { return _boxes; }
  /// Where box i sits, from the content's top edge.
  engine::Vec2 SlotPosition(int index) const;
  /// Every box: selected = its ball is the current ball, owned = the profile has it.
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MessageShopBuyBallListRefrash(MessageSender sender);

  std::vector<engine::ComponentRef<UICharacterBox>> _boxes;
};

}  // namespace qb
