/*
 * Brings the editor up and then turns keys and mouse events into calls of the commands. The
 * state's keyText and keyCode carry the current key: the length of keyText selects the ordinary or
 * the extended table, and keyCode selects the command in it. The same keyText also ends the loop
 * when it begins with Ctrl-Q, so a command that reads keys of its own can decide whether the
 * editor goes on. StartEditor has to run first, since it sets the screen mode and leaves a neutral
 * keyText behind.
 */
#include "editor/shell/main_loop.h"

#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/shell/analyser_launch.h"
#include "editor/runtime/keys.h"
#include "editor/runtime/mik.h"
#include "editor/shell/analyse_current_file.h"
#include "editor/schematic/schematic_reader.h"
#include "editor/shell/blocks.h"
#include "editor/shell/coefficient_review.h"
#include "editor/shell/command_key.h"
#include "editor/shell/edge_editing.h"
#include "editor/shell/erase_menu.h"
#include "editor/shell/file_dialogues.h"
#include "editor/shell/graphics_export.h"
#include "editor/shell/help_screen.h"
#include "editor/shell/label_toggle.h"
#include "editor/shell/mouse_input.h"
#include "editor/shell/node_entry.h"
#include "editor/shell/response_screen.h"
#include "editor/shell/title_screen.h"
#include "editor/shell/undo_keys.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {

// A control code is the letter's place in the alphabet: Q is the 17th letter, Y the 25th and Z the
// 26th.
constexpr char kCtrlQ = 17;
constexpr char kCtrlY = 25, kCtrlZ = 26;

void ToggleCellInfo(Editor& editor) {
  EditorState& state = editor.state;
  // Flips between 0 and 1, so the field must hold no other value. Switching off blanks the row at
  // once; switching on only sets the flag here.
  state.cellInfoView = 1 - state.cellInfoView;
  if (state.cellInfoView == 0) BlankMessageRow(editor);
}

void Return(Editor& editor) {
  EditorState& state = editor.state;
  // The order of the tests decides what Enter means: a pending copy or move wins over marking, and
  // marking over entering a node. After F5, two Enters take the corners; after F6, the next Enter
  // places the copy.
  if (editor.block.movePending == 1 || editor.block.copyPending == 1) {
    // Without a block (released meanwhile) the placement only drops the pending flags.
    state.targetColumn = state.cursorColumn;
    state.targetRow = state.cursorRow;
    PlaceBlock(editor, state.targetColumn, state.targetRow);
  } else if (state.markMode == 1) {
    TakeBlockCorner(editor);
  } else {
    EnterNode(editor);
  }
}

// Ctrl-Q on a modified schematic asks first; the answer stays in keyText, so that only "Y",
// "y" or Ctrl-Q itself end the loop.
void AskBeforeQuitting(Editor& editor) {
  // With nothing to save, keyText still holds the Ctrl-Q that led here, and the loop ends on it.
  if (editor.document.isModified == 0) return;
  ShowPrompt(editor, Mik("Схемата не е записана във файл. Край (Y/N) "));
  const std::string key = GetKey(editor);
  // An answer such as "n" stays in keyText but is not run as a command, because this turn's
  // dispatch is already under way; the next key read replaces it.
  editor.state.keyText = (key == "Y" || key == "y") ? std::string(1, kCtrlQ) : key;
}

}  // namespace

void StartEditor(Editor& editor, const std::string& commandTail) {
  EditorState& state = editor.state;
  editor.screen.SetScreenMode(2);
  if (commandTail.empty()) ShowTitle(editor);
  DrawFrame(editor);
  SetView(editor);
  if (!commandTail.empty()) {
    // Read as F3 reads a name that has been typed.
    state.keyCode = scan::kF3;
    editor.reading.fileMode = kFileModeRead;
    editor.reading.lastReadName = commandTail;
    ReadSchematic(editor);
  }
  // A single zero byte is not Ctrl-Q, so the main loop starts whatever the title or the file
  // reading left in keyText.
  state.keyText = std::string(1, '\0');
}

void DispatchOrdinaryKey(Editor& editor) {
  switch (editor.state.keyCode) {
    // The four line codes are laid out like the digits of a numeric keypad: 8 up, 2 down, 4 left,
    // 6 right. Code 8 is also Backspace, which therefore draws a line upwards.
    case 2: DrawLineKey(editor, Direction::kDown); break;
    case 4: DrawLineKey(editor, Direction::kLeft); break;
    case 6: DrawLineKey(editor, Direction::kRight); break;
    case 8: DrawLineKey(editor, Direction::kUp); break;
    case 13: Return(editor); break;
    case 16: ToggleCellInfo(editor); break;
    case '+': ZoomIn(editor); break;
    case '-': ZoomOut(editor); break;
    case kCtrlQ: AskBeforeQuitting(editor); break;
    case kCtrlZ: UndoChange(editor); break;
    case kCtrlY: RedoChange(editor); break;
    default: break;
  }
}

void DispatchExtendedKey(Editor& editor) {
  const int code = editor.state.keyCode;
  switch (code) {
    case scan::kHome: case scan::kUp: case scan::kPgUp: case scan::kLeft:
    case scan::kRight: case scan::kEnd: case scan::kDown: case scan::kPgDn:
      MoveCursor(editor, code);
      break;
    case scan::kAltE: EraseMenu(editor); break;
    case scan::kAltV: EditCoefficients(editor); break;
    case scan::kAltH: RunAnalyser(editor); break;
    case scan::kAltA: AnalyseCurrentFile(editor); break;
    case scan::kAltI: PlaceInputMark(editor); break;
    case scan::kAltO: PlaceOutputMark(editor); break;
    // The three keys share one handler that is given no code, so the key must still stand in the
    // editor's state when it is called.
    case scan::kAltD: case scan::kAltM: case scan::kAltJ: PlaceComponent(editor); break;
    case scan::kF1: ShowHelp(editor); break;
    case scan::kF3: case scan::kCtrlF3: ReadDialogue(editor, code); break;
    case scan::kF4: case scan::kCtrlF4: WriteDialogue(editor, code); break;
    case scan::kF5: StartBlockMarking(editor); break;
    case scan::kCtrlF5: ReleaseBlock(editor); break;
    case scan::kF6: StartBlockCopy(editor); break;
    case scan::kCtrlF6: StartBlockMove(editor); break;
    case scan::kDel: DeleteEdge(editor); break;
    case scan::kCtrlPrtSc: ExportGraphicsFile(editor); break;
    case scan::kAltL: ToggleCoefficientLabels(editor); break;
    case scan::kAltR: ShowResponse(editor); break;
    default: break;
  }
}

void RunMainLoop(Editor& editor) {
  EditorState& state = editor.state;
  while (state.keyText.empty() || state.keyText[0] != kCtrlQ) {
    // Comes before the next key is read, so it sees the schematic as the previous command left it,
    // complete with any questions that command asked.
    RecordChange(editor);
    GetCommandKey(editor);
    // Mouse events arrive through keyText too and are sorted out first, so that they never reach
    // the key tables.
    if (const auto mouse = AsMouseEvent(state.keyText)) {
      HandleMouse(editor, *mouse);
      state.keyText = std::string(1, '\0');  // no key was read, as at the start
    } else if (state.keyText.size() == 1) {
      DispatchOrdinaryKey(editor);
    } else if (state.keyText.size() == 2) {
      DispatchExtendedKey(editor);
    }
    // Both calls follow a quitting Ctrl-Q as well, since the loop looks at keyText only at the top
    // of a turn. Texts that are neither one nor two bytes long come straight here without running
    // a command.
    RestoreCursorBackground(editor);
    ShowBlockFrame(editor);
  }
}

}  // namespace pellan
