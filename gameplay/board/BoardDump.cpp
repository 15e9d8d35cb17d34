/*
 * Turns the running board into JSON by finding the BrickController and writing one entry per
 * brick. The bricks in its rows come first, then those it keeps in a separate side-removed list.
 */
#include "gameplay/board/BoardDump.h"

#include "core/GameTypes.h"
#include "engine/scene/GameObject.h"
#include "gameplay/board/BrickController.h"
#include "gameplay/bricks/BrickBall.h"
#include "gameplay/bricks/BrickGage.h"

namespace qb {

namespace {

nlohmann::json BrickJson(const BrickBase& b) {
  nlohmann::json j;
  j["number"] = b.Number;
  j["row"] = b.RowIndex;
  j["type"] = std::string(ToName(b.BrickType));
  // Hit points and shade exist on gauge bricks only. Others get 0, 0 and -1, so that each entry
  // has the same keys.
  if (const auto* g = dynamic_cast<const BrickGage*>(&b)) {
    j["hp"] = g->CurrentHP();
    j["maxHp"] = g->MaxHP();
    j["shade"] = g->ShadeStep();
  } else {
    j["hp"] = 0;
    j["maxHp"] = 0;
    j["shade"] = -1;
  }
  const engine::Vec3 p = b.transform().position();
  j["x"] = p.x;
  j["y"] = p.y;
  const auto* m = dynamic_cast<const BrickBallMove*>(&b);
  // False for a brick that is not a BrickBallMove.
  j["sideRemoved"] = m && m->IsSideRemove;
  return j;
}

}  // namespace

nlohmann::json BoardDumpSection() {
  const auto* board = engine::GameObject::FindObjectOfType<BrickController>();
  // The null pointer converts to a JSON null.
  if (!board) return nullptr;
  nlohmann::json j;
  j["currentLine"] = board->CurrentLine();
  nlohmann::json bricks = nlohmann::json::array();
  for (const auto& row : board->Bricks())
    for (const BrickBase* b : row) bricks.push_back(BrickJson(*b));
  for (const BrickBallMove* b : board->SideRemovedBricks()) bricks.push_back(BrickJson(*b));
  j["bricks"] = std::move(bricks);
  return j;
}

}  // namespace qb
