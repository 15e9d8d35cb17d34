/*
 * Keeps log lines in memory by attaching a sink to the logger for the lifetime of a LogCapture.
 * The logger pushes lines into the sink while readers take snapshots, and both sides go through
 * the sink's one mutex. Filtering by level happens before the sink, so it stores whatever reaches
 * it.
 */
#include "engine/platform/LogCapture.h"

#include <spdlog/sinks/base_sink.h>

#include <mutex>

namespace engine {

class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<Entry> Snapshot() {
    std::lock_guard lock(base_sink<std::mutex>::mutex_);
    return entries_;
  }
  void Clear() {
    std::lock_guard lock(base_sink<std::mutex>::mutex_);
    entries_.clear();
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The payload points into the logger's buffer and is valid during this call alone, so the text
    // is copied.
    entries_.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
  }
  void flush_() override {}

 private:
  std::vector<Entry> entries_;
};

LogCapture::LogCapture(Logging::Level minLevel) : sink_(std::make_shared<Sink>()) {
  Logging::detail::AddCaptureSink(sink_, minLevel);
}

LogCapture::~LogCapture() { Logging::detail::RemoveCaptureSink(sink_); }

std::vector<LogCapture::Entry> LogCapture::Entries() const { return sink_->Snapshot(); }

std::vector<std::string> LogCapture::Messages() const {
  std::vector<std::string> out;
  // Snapshot returned a private copy, so moving the texts out leaves the sink's entries intact.
  for (auto& e : sink_->Snapshot()) out.push_back(std::move(e.text));
  return out;
}

bool LogCapture::Contains(std::string_view fragment, Logging::Level atLeast) const {
  for (const auto& e : sink_->Snapshot()) {
    if (e.level >= atLeast && e.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::size_t LogCapture::Count(Logging::Level level) const {
  std::size_t n = 0;
  for (const auto& e : sink_->Snapshot()) n += e.level == level ? 1 : 0;
  return n;
}

void LogCapture::Clear() { sink_->Clear(); }

}  // namespace engine
