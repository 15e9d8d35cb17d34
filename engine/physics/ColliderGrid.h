#pragma once
// A uniform grid over the colliders' bounds, rebuilt from scratch whenever a collider changes. The ball solver
// asks it for the colliders near each ball: thousands of small queries per step against a board of a few dozen
// colliders, where a walk down the dynamic tree costs more than the work it finds. The tree stays the index for
// ray casts, overlap queries and collider pairs.
#include <box2d/b2_collision.h>

#include <cstdint>
#include <vector>

namespace engine::phys {

class ColliderGrid {
 public:
  struct Entry {
    b2AABB box;
    std::uint32_t index;  // collider slot
    std::uint32_t layerBit;
  };

  /// Starts a rebuild; Add every collider that can be hit, then Finish.
  void Begin();
  void Add(std::uint32_t index, const b2AABB& box, int layer);
  void Finish();

  /// Appends to `out` (without duplicates) the slot of every collider whose bounds overlap `box` and whose layer
  /// bit is in `mask`.
  void Query(const b2AABB& box, std::uint32_t mask, std::vector<std::uint32_t>& out) const;

  std::size_t CellCount() const { return static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_); }

 private:
  // Cells covered by the box, clamped to the grid (it is on the hot path: no floor, no clamp calls).
  int Cell(float v, float origin, int n) const {
    const float f = (v - origin) * inv_;
    return f <= 0.0f ? 0 : (f >= static_cast<float>(n - 1) ? n - 1 : static_cast<int>(f));
  }
  void CellRange(const b2AABB& box, int& x0, int& y0, int& x1, int& y1) const {
    x0 = Cell(box.lowerBound.x, origin_.x, nx_);
    x1 = Cell(box.upperBound.x, origin_.x, nx_);
    y0 = Cell(box.lowerBound.y, origin_.y, ny_);
    y1 = Cell(box.upperBound.y, origin_.y, ny_);
  }

  std::vector<Entry> pending_;                 // colliders of the current build
  std::vector<Entry> entries_;                 // grouped by cell
  std::vector<std::uint32_t> cellStart_;       // entries of cell c: [cellStart_[c], cellStart_[c + 1])
  std::vector<std::uint32_t> cursor_;          // build scratch
  mutable std::vector<std::uint32_t> stamps_;  // per collider slot: the last query that returned it
  mutable std::uint32_t query_ = 0;
  b2Vec2 origin_{0.0f, 0.0f};
  float cell_ = 1.0f;
  float inv_ = 1.0f;
  int nx_ = 0, ny_ = 0;
};

}  // namespace engine::phys
