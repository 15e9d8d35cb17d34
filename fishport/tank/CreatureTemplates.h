#pragma once
// The tank creatures' templates, in tank units (the container's scale turns them into pixels):
//   "Prefabs/FishingPort/Fish_01".."Fish_04": root (FishStateScript) / "CharterAni" (GameCharterAni, swims)
//     / {"Shadow", "NoDie" (the swimming strip), "DieFihs" (dead look), "NewEffect" (sparkle), "Touch"}
//   "Prefabs/FishingPort/NoDragon_0".."4", "Prefabs/FishingPort/Dragon_0".."4": root (DragonLogic) /
//     {"Bodies", "Body_2", "Tail", "HeadBox/HeadAni" (head picture, GameCharterAni, "NewEffect", "Touch")}
// A touch on a creature pays Dragon Balls: 1 for a fish, 3 for a little dragon, 5 for a dragon.
namespace qb {

/// Registers (or replaces) every creature template.
void RegisterCreatureTemplates();

}  // namespace qb
