// A whole headless editing session: a schematic file and the keys typed on it both come from
// the input. Whatever the session leaves, saving it, reading the file back and saving again
// must give the same schematic, and from the second save on the same bytes. Every file is
// written in a scratch folder of the build tree, one for each process.
//
// Input: two bytes (little-endian) give the length of the schematic file, then the file, then
// one byte per key.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/netlist/netlist_builder.h"
#include "editor/netlist/schematic_file_writer.h"
#include "editor/runtime/font.h"
#include "editor/runtime/headless/headless_backend.h"
#include "editor/runtime/script/key_script.h"
#include "editor/runtime/runtime.h"
#include "editor/schematic/schematic_reader.h"
#include "editor/shell/main_loop.h"
#include "editor/state/editor.h"

namespace {

namespace fs = std::filesystem;

// Every command key but Alt-H, which starts a child program.
constexpr const char* kCommandKeys[] = {
    "Enter", "Esc", "Backspace", "Tab", "Up", "Down", "Left", "Right", "Home", "End", "PgUp",
    "PgDn", "Ins", "Del", "F1", "F3", "F4", "F5", "F6", "Ctrl-F3", "Ctrl-F4", "Ctrl-F5",
    "Ctrl-F6", "Ctrl-Q", "Ctrl-PrtSc", "Alt-E", "Alt-V", "Alt-I", "Alt-O", "Alt-D", "Alt-M",
    "Alt-J", "Alt-Up", "Alt-Down", "Alt-Left", "Alt-Right", "Ctrl-B", "Ctrl-D", "Ctrl-F",
    "Ctrl-H", "Ctrl-P"};

// Typed characters: no path separator, so that every name stays in the scratch folder.
std::string TypedCharacters() {
  std::string characters;
  for (int c = ' '; c <= '~'; ++c) {
    if (c != '/' && c != '\\') characters += static_cast<char>(c);
  }
  for (int c : {0x80, 0x8E, 0x9F, 0xA0, 0xAF, 0xF9}) characters += static_cast<char>(c);
  return characters;
}

pellan::KeyScript KeysOf(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> commands = [] {
    std::vector<std::string> keys;
    for (const char* name : kCommandKeys) {
      const auto key = pellan::NamedKey(name);
      if (!key) __builtin_trap();  // a name above that the script language does not know
      keys.push_back(*key);
    }
    return keys;
  }();
  static const std::string typed = TypedCharacters();
  pellan::KeyScript script;
  for (std::size_t i = 0; i < size; ++i) {
    pellan::ScriptStep step;
    step.key = data[i] < commands.size() ? commands[data[i]]
                                          : std::string(1, typed[(data[i] - commands.size()) % typed.size()]);
    script.steps.push_back(step);
  }
  return script;
}

std::string Contents(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What F4 writes for the grid: the check renumbers, then netlist and drawing.
void Save(pellan::SchematicGrid& grid, pellan::NodeTable& nodes, const std::string& name) {
  const pellan::NetlistSection section = pellan::BuildNetlist(grid, nodes, [](int) {});
  std::string error;
  if (!pellan::WriteSchematicFile(name, section.lines, grid, error)) {
    std::fprintf(stderr, "session_fuzz: cannot write %s: %s\n", name.c_str(), error.c_str());
    __builtin_trap();
  }
}

void ReadAndSave(const std::string& from, const std::string& to) {
  pellan::SchematicGrid grid;
  pellan::NodeTable nodes;
  pellan::ReadRequest request;
  request.fileName = from;
  request.askOverlap = [] { return true; };
  if (pellan::ReadSchematicFile(request, grid, nodes).status != pellan::ReadStatus::kOk) __builtin_trap();
  Save(grid, nodes, to);
}

// The file with every run of blanks cut to one. The first save of a drawing whose nodes are
// still unnumbered may write a wider name field: the width follows the longest coefficient of
// every numbering pass, and an early pass can join two multipliers that a later node parts.
std::string WithoutRuns(const std::string& text) {
  std::string cut;
  for (char c : text) {
    if (c != ' ' || cut.empty() || cut.back() != ' ') cut += c;
  }
  return cut;
}

// The scratch folder of this process (libFuzzer's -jobs and -fork run several at once), removed
// when the process ends normally; after a crash it stays to be looked at.
struct ProcessScratchFolder {
  fs::path path = fs::path(FUZZ_SCRATCH_DIR) / std::to_string(getpid());
  ~ProcessScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// A fresh, empty scratch folder as the working folder, with the title's logo in it.
void EnterScratchFolder() {
  static const ProcessScratchFolder scratch;
  const fs::path& folder = scratch.path;
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  if (chdir(folder.c_str()) != 0) __builtin_trap();
  std::ofstream("LOGO.PSC", std::ios::binary) << "\r\n* Drawing  ( 0, 0)\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t fileSize = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
  EnterScratchFolder();
  std::ofstream("IN.PSC", std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(fileSize));

  static const pellan::Font font = [] {
    std::string error;
    return pellan::Font::LoadDefault(error).value_or(pellan::Font{});
  }();
  pellan::Screen screen(font);
  pellan::HeadlessBackend backend(KeysOf(data + 2 + fileSize, size - 2 - fileSize));
  pellan::Runtime runtime(backend, screen);
  pellan::Editor editor(runtime);
  try {
    pellan::StartEditor(editor, "IN.PSC");
    pellan::RunMainLoop(editor);
  } catch (const pellan::SessionEnd&) {
    // the keys ran out
  }

  Save(editor.grid, editor.nodes, "SAVED1.PSC");
  ReadAndSave("SAVED1.PSC", "SAVED2.PSC");
  ReadAndSave("SAVED2.PSC", "SAVED3.PSC");
  const std::string first = Contents("SAVED1.PSC");
  const std::string second = Contents("SAVED2.PSC");
  if (WithoutRuns(first) != WithoutRuns(second) || second != Contents("SAVED3.PSC")) {
    std::fprintf(stderr, "session_fuzz: the re-read schematic saves differently\n");
    __builtin_trap();
  }
  return 0;
}
