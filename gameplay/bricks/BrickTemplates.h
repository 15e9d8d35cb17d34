#pragma once
// The nine brick templates "Prefabs/Bricks/Brick01G" … "Brick03BM". Sizes are board units (the board node
// scales them): a brick of w slots is w × 144 − 8 wide and 112 high, its pivot on its first slot's grid
// point plus the board's offset (0, 72, 140). Every body carries tag "Brick" on layer Brick.
//   hit-point kinds   BrickGage; children "Gage" (the fill bar) and "Number"
//   still ball kinds  BrickBall; child "Ball" (anchor of the pick-up, scaled back to world size)
//   moving ball kinds BrickBallMove; child "Ball" is the carrier: trigger on layer Default,
//                     BrickBallMoveCollison, sweeping across the brick and back
namespace qb {

void RegisterBrickTemplates();

}  // namespace qb
