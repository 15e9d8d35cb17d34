/*
 * Buckets collider bounds into uniform cells, so that a small box query visits just the cells it
 * covers. Begin and Add collect entries in pending_; Finish sorts them into flat per-cell runs in
 * entries_, found through cellStart_. Queries share mutable stamps, so two on one grid must not
 * overlap in time.
 */
#include "engine/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>

namespace engine::phys {
namespace {

// About one ball's reach per cell, so that a ball looks at one to four cells; coarser when the colliders spread
// far, so that the grid stays small.
constexpr float kNominalCell = 1.0f;
constexpr int kMaxCellsPerAxis = 64;

}  // namespace

void ColliderGrid::Begin() { pending_.clear(); }

void ColliderGrid::Add(std::uint32_t index, const b2AABB& box, int layer) {
  // The layer must be 0..31, since a larger shift is undefined; layer 3 gives bit value 8.
  pending_.push_back({box, index, 1u << layer});
}

void ColliderGrid::Finish() {
  entries_.clear();
  cellStart_.clear();
  if (pending_.empty()) {
    nx_ = ny_ = 0;
    return;
  }
  b2AABB all = pending_[0].box;
  std::uint32_t maxIndex = 0;
  for (const Entry& e : pending_) {
    all.Combine(e.box);
    maxIndex = std::max(maxIndex, e.index);
  }
  const b2Vec2 extent = all.upperBound - all.lowerBound;
  cell_ = std::max({kNominalCell, extent.x / kMaxCellsPerAxis, extent.y / kMaxCellsPerAxis});
  inv_ = 1.0f / cell_;
  origin_ = all.lowerBound;
  // The extra cell holds the upper edge: an extent of 7 by 128 gives cells of 2, 4 columns and 65
  // rows.
  nx_ = std::clamp(static_cast<int>(std::floor(extent.x * inv_)) + 1, 1, kMaxCellsPerAxis + 1);
  ny_ = std::clamp(static_cast<int>(std::floor(extent.y * inv_)) + 1, 1, kMaxCellsPerAxis + 1);
  // Counting pass, prefix sums, then the fill: one flat array, no list per cell.
  cellStart_.assign(CellCount() + 1, 0);
  for (const Entry& e : pending_) {
    int x0, y0, x1, y1;
    CellRange(e.box, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y) {
      // Counts go one place up, so that the prefix sums leave each cell's start at its own index.
      for (int x = x0; x <= x1; ++x) ++cellStart_[static_cast<std::size_t>(y * nx_ + x) + 1];
    }
  }
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  entries_.resize(cellStart_.back());
  cursor_.assign(CellCount(), 0);
  for (const Entry& e : pending_) {
    int x0, y0, x1, y1;
    CellRange(e.box, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const std::size_t c = static_cast<std::size_t>(y * nx_ + x);
        entries_[cellStart_[c] + cursor_[c]++] = e;
      }
    }
  }
  stamps_.assign(std::max<std::size_t>(stamps_.size(), maxIndex + 1), 0u);
  query_ = 0;
}

void ColliderGrid::Query(const b2AABB& box, std::uint32_t mask, std::vector<std::uint32_t>& out) const {
  if (nx_ == 0) return;
  // 0 is kept for slots not yet returned, so a wrapped counter clears the stamps and goes on from
  // 1.
  if (++query_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    query_ = 1;
  }
  int x0, y0, x1, y1;
  CellRange(box, x0, y0, x1, y1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const std::size_t c = static_cast<std::size_t>(y * nx_ + x);
      for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        const Entry& e = entries_[k];
        // A collider spanning several cells is stored in each; the stamp lets it be reported once.
        if (!(mask & e.layerBit) || !b2TestOverlap(e.box, box) || stamps_[e.index] == query_) continue;
        stamps_[e.index] = query_;
        out.push_back(e.index);
      }
    }
  }
}

}  // namespace engine::phys
