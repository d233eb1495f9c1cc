/*
 * Sends each log line to the console, an optional file and the listeners, in that order. Info and
 * Warning both end in Write, which takes its sinks and settings from one shared state built on
 * first use; the setters and listener calls change that state for later lines. LogCapture is a
 * listener tied to an object's lifetime.
 */
#include "platform/base/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <string>

namespace vel {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  std::string filePath;
  std::string fileError;  // set by the file logger's error handler: the file is given up after the line
  bool consoleEnabled = true;
  LogLevel consoleLeast = LogLevel::Warning;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
};

// A function-local static, so a line logged during static initialisation still finds its console
// logger ready.
LogState& State() {
  static LogState state = [] {
    LogState s;
    s.console = spdlog::stderr_color_mt("velmira");
    s.console->set_pattern("%^[%l]%$ %v");
    return s;
  }();
  return state;
}

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  auto spdLevel = level == LogLevel::Info ? spdlog::level::info : spdlog::level::warn;
  if (s.consoleEnabled && level >= s.consoleLeast) s.console->log(spdLevel, "{}", text);
  if (s.file) {
    s.file->log(spdLevel, "{}", text);
    s.file->flush();
    if (!s.fileError.empty()) {  // a full disk or a lost folder: say so once where it can be seen
      std::string error = "Log: cannot write the log file " + s.filePath + ": " + s.fileError +
                          "; the log goes on without it";
      // The file logger and the error are cleared before the nested Write, so that call skips this
      // branch. Listeners get this warning ahead of the line that failed.
      spdlog::drop(s.file->name());
      s.file.reset();
      s.fileError.clear();
      Write(LogLevel::Warning, error);
    }
  }
  if (s.listeners.empty()) return;
  LogLine line{level, std::string(text)};
  auto copy = s.listeners;  // a listener may remove itself
  for (auto& [id, listener] : copy) listener(line);
}

}  // namespace

namespace Log {
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }

void SetFile(const std::string& path) {
  LogState& s = State();
  // spdlog registers loggers by name and throws on a duplicate, so the old one must go before the
  // name is used again.
  if (s.file) spdlog::drop(s.file->name());
  s.file.reset();
  if (path.empty()) return;
  try {
    s.file = spdlog::basic_logger_mt("velmira-file", path, true);
    s.file->set_pattern("[%l] %v");
    s.filePath = path;
    // spdlog hands write failures to this handler instead of throwing. The first message is kept
    // for Write to act on once the logger call has returned.
    s.file->set_error_handler([](const std::string& message) {
      if (State().fileError.empty()) State().fileError = message;
    });
  } catch (const spdlog::spdlog_ex& e) {
    Warning(std::string("Log: cannot write the log file ") + path + ": " + e.what());
  }
}

void SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }
void SetConsoleLevel(LogLevel least) { State().consoleLeast = least; }

int AddListener(Listener listener) {
  LogState& s = State();
  // Ids only count up, so a stale id cannot remove a later listener.
  int id = s.nextId++;
  s.listeners[id] = std::move(listener);
  return id;
}

void RemoveListener(int id) { State().listeners.erase(id); }
}  // namespace Log

LogCapture::LogCapture() : id_(Log::AddListener([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { Log::RemoveListener(id_); }

std::vector<std::string> LogCapture::Warnings() const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (l.level == LogLevel::Warning) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
  size_t n = 0;
  // Counts lines, not occurrences: a line holding the fragment twice adds one.
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace vel
