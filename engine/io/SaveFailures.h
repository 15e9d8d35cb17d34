#pragma once
// The signal that something the game keeps in its data folder could not be written: a save, the
// settings store, a damaged file that could not be moved aside, a finished run save that could not be
// deleted. The writers report each failure here (after logging it); the game subscribes to tell the
// player. Observers run synchronously on the thread of the failed write (the main thread in practice);
// subscribing and reporting are thread-safe.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace engine::SaveFailures {

using Observer = std::function<void(const std::filesystem::path& file, const std::string& reason)>;

/// Adds an observer; the returned token removes it again.
int Subscribe(Observer observer);
void Unsubscribe(int token);

/// Calls every observer. Reports made while an observer runs are counted but not passed on again.
void Report(const std::filesystem::path& file, const std::string& reason);

/// Failures reported since the process started (or since ResetForTests).
std::size_t Count();

/// Forgets the observers and the count.
void ResetForTests();

}  // namespace engine::SaveFailures
