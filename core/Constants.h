/*
 * Groups compile-time constants in three structs used like namespaces, so no object is needed.
 * Layers are ints, while tags and scene names are string views over literals, which stay valid for
 * the whole run.
 */
#pragma once
// Collision layers, object tags and scene names shared by code and the scenes built in code.
#include <string_view>

namespace qb {

// A name shared with Tag is not the same value: Layer::Ball is the number 9, Tag::Ball the text
// "Ball".
struct Layer {
  static constexpr int Defalut = 0;
  static constexpr int InputArea = 8;
  static constexpr int Ball = 9;
  static constexpr int WarningArea = 10;
  static constexpr int Brick = 11;
  static constexpr int Wall = 12;
};

struct Tag {
  static constexpr std::string_view Ball = "Ball";
  static constexpr std::string_view Ball_Item = "Ball_Item";
  static constexpr std::string_view Wall_Bottom = "Wall_Bottom";
  static constexpr std::string_view Wall = "Wall";
  static constexpr std::string_view Brick = "Brick";
  static constexpr std::string_view Item_ItemBCheckor = "Item_ItemBCheckor";
  static constexpr std::string_view MainCanvas = "MainCanvas";
  static constexpr std::string_view Obstacle = "Obstacle";
  static constexpr std::string_view Obstacle_Move = "Obstacle_Move";
};

struct SceneIndex {
  static constexpr std::string_view LogoScene = "LogoScene";
  static constexpr std::string_view AgreeScene = "AgreeScene";
  static constexpr std::string_view LoadingScene = "LoadingScene";
  static constexpr std::string_view MainScene = "MainScene";
  static constexpr std::string_view BossStageScene = "BossStageScene";
  static constexpr std::string_view GameScene = "GameScene";
  static constexpr std::string_view OptionScene = "OptionScene";
  // The one entry whose text differs from its identifier: the scene is called "FishingPortScene".
  static constexpr std::string_view FishingPort = "FishingPortScene";
};

}  // namespace qb
