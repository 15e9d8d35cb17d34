/*
 * Holds the switch in memory so On never reads the store; Set and Apply both go through Use, which
 * also updates the labels' minimum font size.
 */
#include "core/HighContrast.h"

#include "engine/io/SettingsStore.h"
#include "engine/ui/Label.h"

namespace qb::HighContrast {

namespace {

bool gOn = false;

void Use(bool on) {
  gOn = on;
  engine::Label::SetMinimumFontSize(on ? kMinimumFontSize : 0);
}

}  // namespace

bool On() { return gOn; }

void Set(bool on) {
  engine::Settings().SetInt(Key, on ? 1 : 0);
  Use(on);
}

void Apply() { Use(engine::Settings().GetInt(Key, 0) == 1); }

}  // namespace qb::HighContrast
