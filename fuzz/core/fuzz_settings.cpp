// Settings files from arbitrary bytes: the store reads what it can, never crashes, and what it writes
// back is a JSON object of strings that reads back to itself. A whole object keeps exactly its string
// members; anything else is kept byte for byte as the ".bad" file beside the new one.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/base/log.h"
#include "platform/core/settings.h"

namespace {

namespace fs = std::filesystem;

// Each input is written and read back several times: in memory where the system has a RAM folder.
const fs::path& Folder() {
  static const fs::path dir = [] {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("velmira-fuzz-settings-" + std::to_string(getpid()));
    fs::create_directories(d);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return d;
  }();
  return dir;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (vel::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  const fs::path& dir = Folder();
  const fs::path file = dir / "settings.json", bad = dir / "settings.json.bad",
                 temp = dir / "settings.json.tmp";
  std::error_code ec;
  fs::remove(bad, ec);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  vel::Settings::SetDirectory(dir.string());

  const nlohmann::json whole = nlohmann::json::parse(input, nullptr, false);
  const bool isObject = !whole.is_discarded() && whole.is_object();
  if (isObject)
    for (const auto& [key, value] : whole.items()) {
      Check(vel::Settings::HasKey(key) == value.is_string());
      if (value.is_string()) Check(vel::Settings::GetString(key, "\x01") == value.get<std::string>());
    }

  Check(vel::Settings::Save());
  Check(!fs::exists(temp));
  Check(fs::exists(bad) == !isObject);
  if (!isObject) Check(ReadAll(bad) == input);
  const std::string written = ReadAll(file);
  const nlohmann::json back = nlohmann::json::parse(written, nullptr, false);
  Check(!back.is_discarded() && back.is_object());
  for (const auto& [key, value] : back.items()) {
    Check(value.is_string());
    if (isObject) Check(whole.contains(key) && whole[key] == value);
  }
  if (isObject)
    for (const auto& [key, value] : whole.items()) Check(back.contains(key) == value.is_string());

  // What was written reads back to itself.
  vel::Settings::Reload();
  Check(vel::Settings::Save());
  Check(ReadAll(file) == written);
  return 0;
}
