/*
 * Values wait in one map inside a single store that is built on first use. Reading copies a value
 * and leaves it, while popping moves it out, so a second pop finds nothing. A missing key and a
 * stored empty std::any look the same to every reader.
 */
#include "core/TempDataManager.h"

#include <memory>

#include "core/GameTypes.h"

namespace qb {

namespace {
std::unique_ptr<TempDataManager>& TempDataSlot() {
  static std::unique_ptr<TempDataManager> instance;
  return instance;
}
}  // namespace

TempDataManager::TempDataManager() {
  // Until a mode button says otherwise, a run is an item run.
  data_[Key::Mode] = ModeType::Item;
}

TempDataManager& TempDataManager::Instance() {
  auto& slot = TempDataSlot();
  if (!slot) slot.reset(new TempDataManager());
  return *slot;
}

// The old store is destroyed here, so a reference kept from an earlier Instance() call dangles
// afterwards; fetch it again.
void TempDataManager::ResetForTests() { TempDataSlot().reset(new TempDataManager()); }

void TempDataManager::PushData(Key key, std::any value) { data_[key] = std::move(value); }

std::any TempDataManager::GetData(Key key) const {
  auto it = data_.find(key);
  return it == data_.end() ? std::any{} : it->second;
}

std::optional<ModeType> TempDataManager::Mode() const {
  const std::any mode = GetData(Key::Mode);
  if (!mode.has_value()) return std::nullopt;
  return std::any_cast<ModeType>(mode);
}

std::any TempDataManager::PopData(Key key) {
  auto it = data_.find(key);
  if (it == data_.end()) return {};
  std::any value = std::move(it->second);
  data_.erase(it);
  return value;
}

bool TempDataManager::HasData(Key key) const {
  auto it = data_.find(key);
  return it != data_.end() && it->second.has_value();
}

}  // namespace qb
