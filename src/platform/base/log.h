#pragma once
// The engine log: information and warning lines. Tests capture lines to assert on their exact texts.
// The console (stderr) shows warnings only unless told otherwise (--verbose); a log file, listeners
// and captures see every line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

enum class LogLevel { Info, Warning };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);

// Also write every line to this file (the headless runner's --log); empty path stops it.
void SetFile(const std::string& path);
// Hide lines from the console (tests and quiet runs); capture and files still see them.
void SetConsoleEnabled(bool enabled);
// The least level the console shows: Warning by default, Info for a developer's run.
void SetConsoleLevel(LogLevel least);

using Listener = std::function<void(const LogLine&)>;
int AddListener(Listener listener);
void RemoveListener(int id);
}  // namespace Log

// Collects every line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  std::vector<std::string> Warnings() const;
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<LogLine> lines_;
};

}  // namespace vel
