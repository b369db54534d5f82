// Whatever keys the user types into the pick list, for any list the dialogues can pass, it
// must return an entry or 0 without writing outside the screen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/runtime/font.h"
#include "editor/runtime/headless/headless_backend.h"
#include "editor/runtime/keys.h"
#include "editor/runtime/runtime.h"
#include "editor/ui/draw_box.h"
#include "editor/ui/pick_list.h"

namespace {

// Bytes 0..9 are the extended keys of the list, everything else is typed as itself.
constexpr int kScanCodes[] = {pellan::scan::kHome, pellan::scan::kUp,   pellan::scan::kPgUp,
                              pellan::scan::kEnd,  pellan::scan::kDown, pellan::scan::kPgDn,
                              pellan::scan::kLeft, pellan::scan::kRight, pellan::scan::kF3,
                              pellan::scan::kDel};

pellan::KeyScript KeysOf(const std::uint8_t* data, std::size_t size) {
  pellan::KeyScript script;
  for (std::size_t i = 0; i < size; ++i) {
    pellan::ScriptStep step;
    step.key = data[i] < 10 ? pellan::ExtendedKey(kScanCodes[data[i]])
                            : std::string(1, static_cast<char>(data[i]));
    script.steps.push_back(step);
  }
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  static const pellan::Font font = [] {
    std::string error;
    return pellan::Font::LoadDefault(error).value_or(pellan::Font{});
  }();
  pellan::Screen screen(font);
  if (data[4] & 1) screen.SetScreenMode(0);
  pellan::HeadlessBackend backend(KeysOf(data + 5, size - 5));
  pellan::Runtime runtime(backend, screen);

  std::vector<std::string> entries(data[0] % 140);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i] = "F" + std::to_string(i) + std::string(data[1] % 90, 'x');
  }
  const std::string title = (data[4] & 2) ? std::string(data[1] % 100, 'T') : "";
  const int column = static_cast<std::int8_t>(data[2]);
  const int row = static_cast<std::int8_t>(data[3]) % 40;
  int choice = -1;
  try {
    choice = pellan::PickList(runtime, title, entries, pellan::kPickListLines, column, row,
                              pellan::kBoxSingle, (data[4] >> 2) % 3, 15);
  } catch (const pellan::SessionEnd&) {
    return 0;  // the keys ran out before Return or Esc
  }
  if (choice < 0 || choice > static_cast<int>(entries.size())) __builtin_trap();
  return 0;
}
