#include "editor/shell/analyser_launch.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "editor/drawing/redraw.h"
#include "editor/runtime/mik.h"

namespace pellan {
namespace {

constexpr const char* kAnalyserName = "korvel";

// The command failed (not found, refused to start, crashed): its last words stay on the
// screen until the user has read them, instead of vanishing with the switch back to graphics.
void WaitAfterFailure(Editor& editor, int status) {
  Screen& screen = editor.screen;
  screen.Locate(Screen::kTextRows, 1);
  screen.PrintText(Mik("Анализът завърши с код ") + std::to_string(status) +
                   Mik(". Натиснете клавиш за връщане..."));
  Runtime& runtime = editor.runtime;
  while (!runtime.KeyAvailable()) runtime.Wait(0.1);
  runtime.ReadKey();
}

}  // namespace

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

std::string AnalyserCommandLine(const std::string& programFolder) {
  if (!programFolder.empty()) {
    const std::filesystem::path beside = std::filesystem::path(programFolder) / kAnalyserName;
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error) &&
        access(beside.c_str(), X_OK) == 0) {
      return ShellQuote(beside.string());
    }
  }
  return kAnalyserName;
}

void RunAnalyser(Editor& editor) { RunAnalyserCommand(editor, AnalyserCommandLine(ProgramFolder())); }

void RunAnalyserCommand(Editor& editor, const std::string& commandLine) {
  const int status = editor.runtime.RunCommand(commandLine);
  if (status != 0) WaitAfterFailure(editor, status);
  // Whatever mode the analyser left behind, the switch through text mode resets the display.
  editor.screen.SetScreenMode(0);
  editor.screen.SetScreenMode(2);
  DrawFrame(editor);
  const EditorState& s = editor.state;
  Redraw(editor, s.firstColumn, s.lastColumn, s.firstRow, s.lastRow, 1);
}

}  // namespace pellan
