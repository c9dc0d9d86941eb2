/*
 * Passes each line to stderr, subject to a threshold, and to a list of sinks, all kept in one
 * process-wide state that is built on first use. LogCapture is such a sink tied to an object's
 * life: its constructor registers a callback that appends to its own list, and its destructor
 * takes that callback out again by token.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace hs {
namespace {

struct LogState {
  LogLevel minLevel = LogLevel::Warning;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextToken = 1;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  // Relies on the order of the enumerators: with the default minimum of Warning (1), Debug (0) is
  // skipped.
  if (level >= state.minLevel) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  // Copy: a sink may remove itself.
  auto sinks = state.sinks;
  // Sinks added or removed by a sink during this loop count from the next Write on.
  for (auto& [token, sink] : sinks) sink(level, text);
}

void SetMinLevel(LogLevel level) { State().minLevel = level; }
LogLevel MinLevel() { return State().minLevel; }

int AddSink(Sink sink) {
  LogState& state = State();
  state.sinks.emplace_back(state.nextToken, std::move(sink));
  return state.nextToken++;
}

void RemoveSink(int token) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [token](const auto& entry) { return entry.first == token; });
}

bool ParseLevel(std::string_view name, LogLevel& out) {
  if (name == "debug")
    out = LogLevel::Debug;
  else if (name == "warning")
    out = LogLevel::Warning;
  else if (name == "error")
    out = LogLevel::Error;
  else
    return false;
  return true;
}

}  // namespace Log

// The callback holds this, so the object must stay at one address, and lines_ is declared before
// token_ so that it exists before lines can arrive.
LogCapture::LogCapture()
    : token_(Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(token_); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const LogLine& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const LogLine& line : lines_)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

std::vector<std::string> LogCapture::Matching(std::string_view fragment) const {
  std::vector<std::string> out;
  for (const LogLine& line : lines_)
    if (line.text.find(fragment) != std::string::npos) out.push_back(line.text);
  return out;
}

}  // namespace hs
