#pragma once
// A random play item for the rewards (boss clear, a long run's game over, the shop's video): one
// candidate per item ItemA, ItemB, ItemC, ItemD in that order, each with its catalogue RandomRate, drawn
// with RandomProvide. Returns the catalogue row (never null while the catalogue has those rows).
namespace qb {

struct ItemData;

class RandomItem {
 public:
  static const ItemData* GetItem();
  /// The same draw; the shop's video reward shows its own reveal instead of the random box.
  static const ItemData* GetItemWithoutRandomBox();
};

}  // namespace qb
