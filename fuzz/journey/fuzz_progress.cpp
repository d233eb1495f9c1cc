// Progress files and level lists from arbitrary bytes: reading never crashes; a progress that reads
// back is written as a text that reads back to the same progress; a list always names a level to play.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "journey/level_list.h"
#include "journey/progress_store.h"
#include "platform/base/log.h"

namespace {

bool AnyBundle(const std::string& b) { return b.size() % 2 == 0; }  // some there, some missing

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vel::Log::SetConsoleEnabled(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  vel::Progress p;
  std::string why, dropped;
  bool newer = false;
  if (vel::ProgressStore::FromText(text, p, why, newer, dropped)) {
    vel::Progress again;
    std::string why2, dropped2;
    bool newer2 = false;
    if (!vel::ProgressStore::FromText(vel::ProgressStore::ToText(p), again, why2, newer2, dropped2) ||
        !(again == p) || !dropped2.empty())
      std::abort();
  }
  if (vel::LevelList::Parse(text, "fuzz", AnyBundle).empty()) std::abort();
  return 0;
}
