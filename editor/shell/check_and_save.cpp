#include "editor/shell/check_and_save.h"

#include "editor/drawing/redraw.h"
#include "editor/netlist/netlist_builder.h"
#include "editor/netlist/schematic_file_writer.h"
#include "editor/runtime/mik.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {

// The pass number stands over the 2nd and 3rd blank after "Проверка", 22 columns before the
// end of the progress text.
constexpr int kPassFromTextEnd = 22;

// Shown until the user presses a key: the status line would cover it at once.
void Tell(Editor& editor, const std::string& message) {
  ShowPrompt(editor, message);
  GetKey(editor);
}

// What the user sees of a warning kind; the file holds the details.
std::string WarningText(GraphWarning warning) {
  switch (warning) {
    case GraphWarning::kNoInput:
      return Mik("няма входен възел");
    case GraphWarning::kMultipleInputs:
      return Mik("няколко входни възела");
    case GraphWarning::kNoOutput:
      return Mik("няма изходен възел");
    case GraphWarning::kMultipleOutputs:
      return Mik("няколко изходни възела");
    case GraphWarning::kNodeZero:
      return Mik("възел 0 не участва в анализа");
    case GraphWarning::kLoop:
      return Mik("клон към същия възел");
    case GraphWarning::kBlankMultiplier:
      return Mik("множител без коефициент");
    case GraphWarning::kEndlessPath:
      return Mik("затворен път от линии без възел");
    case GraphWarning::kOffGrid:
      return Mik("елемент извън полето");
  }
  return "";
}

// Empty when the file holds no warning line. The kinds first: a long name is what the
// message row cuts off.
std::string WarningMessage(const GraphWarnings& warnings, const std::string& fileName) {
  std::string found;
  for (const GraphWarning warning : warnings) {
    if (!found.empty()) found += Mik(", ");
    found += WarningText(warning);
  }
  return found.empty() ? found : Mik("Внимание: ") + found + Mik(" - виж файла ") + fileName;
}

}  // namespace

std::string BaseName(const std::string& fileName) {
  const auto slash = fileName.rfind('/');
  const auto partStart = slash == std::string::npos ? 0 : slash + 1;
  const auto dot = fileName.find('.', partStart);
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

bool CheckAndSave(const std::string& fileName, Editor& editor) {
  const SchematicGrid gridBefore = editor.grid;
  const NodeTable nodesBefore = editor.nodes;

  Screen& screen = editor.screen;
  ShowPrompt(editor, Mik("Проверка   . Моля, почакайте..."));
  const int passColumn = screen.CurrentColumn() - kPassFromTextEnd;
  const auto showPass = [&](int passNumber) {
    screen.Locate(kMessageRow, passColumn);
    screen.PrintFormatted("##", {static_cast<double>(passNumber)});
  };
  const NetlistSection section = BuildNetlist(editor.grid, editor.nodes, showPass);

  std::string error;
  if (!WriteSchematicFile(fileName, section.lines, editor.grid, error)) {
    editor.grid = gridBefore;
    editor.nodes = nodesBefore;
    RedrawWindow(editor);
    // The reason first: a long name is what the message row cuts off.
    Tell(editor, Mik("Файлът не е записан: ") + error + " - " + fileName);
    return false;
  }
  RedrawWindow(editor);
  editor.document.currentName = BaseName(fileName);
  editor.document.isModified = 0;
  if (const std::string warning = WarningMessage(section.warnings, fileName); !warning.empty()) {
    Tell(editor, warning);
  }
  return true;
}

}  // namespace pellan
