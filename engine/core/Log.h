#pragma once
// Logging with three severities, UTF-8 throughout (many of the game's lines are Korean).
//
// Lines go to stderr when at or above the minimum level (default: Warning) and to every sink,
// whatever the level, so tests can read debug lines without printing them.
//
//   Log::Debug("step : ", name, "에 들어왔습니다");
//   LogCapture capture;                       // in a test
//   EXPECT_TRUE(capture.Contains("step : Main"));

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

enum class LogLevel { Debug = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Write(LogLevel level, std::string_view text);
void SetMinLevel(LogLevel level);  // for stderr only
LogLevel MinLevel();
int AddSink(Sink sink);  // returns a token for RemoveSink
void RemoveSink(int token);
bool ParseLevel(std::string_view name, LogLevel& out);  // "debug", "warning", "error"

template <class... Args>
std::string Concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}
template <class... Args>
void Debug(const Args&... args) {
  Write(LogLevel::Debug, Concat(args...));
}
template <class... Args>
void Warning(const Args&... args) {
  Write(LogLevel::Warning, Concat(args...));
}
template <class... Args>
void Error(const Args&... args) {
  Write(LogLevel::Error, Concat(args...));
}

}  // namespace Log

// Records every line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  // Texts of the lines that contain `fragment`, in order.
  std::vector<std::string> Matching(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int token_;
};

}  // namespace hs

// For a pointer game code may meet empty during play (what the wiring check at build cannot
// vouch for): logs an error naming the function and the expression, then returns `retval`.
//
//   HS_FAIL_NULL_V_MSG(plan, false, "no step plan for this step");
#define HS_FAIL_NULL_V_MSG(ptr, retval, msg)                       \
  do {                                                             \
    if (!(ptr)) {                                                  \
      ::hs::Log::Error(__func__, ": `", #ptr, "` is null: ", msg); \
      return retval;                                               \
    }                                                              \
  } while (false)
#define HS_FAIL_NULL_MSG(ptr, msg) HS_FAIL_NULL_V_MSG(ptr, , msg)
