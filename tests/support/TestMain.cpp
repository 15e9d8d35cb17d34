// Shared main for every test executable: GoogleTest with the console log off (set QUELLBRAND_TEST_LOG=1
// to see it). Tests that check log text use LogCapture, which keeps its own level.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Logging.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("QUELLBRAND_TEST_LOG")) engine::Logging::SetLevel(engine::Logging::Level::off);
  return RUN_ALL_TESTS();
}
