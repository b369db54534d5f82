/*
 * Shows a fixed page of key descriptions over the whole screen and returns to the schematic after
 * one key. The texts are converted to the screen's single-byte codes once and then shared by later
 * calls. ShowHelp takes over the viewport and overwrites the drawing, so it has to rebuild both
 * the frame and the view before it returns.
 */
#include "editor/shell/help_screen.h"

#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/runtime/mik.h"

namespace pellan {
namespace {

// Pause between two looks at the keyboard, so that waiting does not keep the processor busy.
constexpr double kKeyPollSeconds = 0.1;

// The array type fixes the count: an extra line does not compile, but a missing one leaves an
// empty string at the end. Each line needs exactly 78 characters, padding included, or the double
// bar and the right edge no longer line up.
std::array<std::string, kHelpLineCount> BuildHelpLines() {
  // The arrows and box characters are the screen's own single bytes (codes 24..27, 0xD3,
  // 0xC7), which the conversion gives for these code points.
  return {
      Mik("ДВИЖЕНИЕ НА МАРКЕРА:                       ║ ВЪВЕЖДАНЕ НА ГРАФИЧНИ КОМПОНЕНТИ:"),
      Mik("  Home      - горен ляв   │ ъгъл на полето ║   [Return] - въвеждане/изтриване "),
      Mik("  End       - долен десен │ за редактиране ║               на възел           "),
      Mik("  ↑ (Up)    - нагоре         │             ║   Alt-↑ - нагоре  │              "),
      Mik("  ↓ (Down)  - надолу         │             ║   Alt-↓ - надолу  │ въвеждане    "),
      Mik("  ← (Left)  - наляво         │ движение    ║   Alt-← - наляво  │  на линия    "),
      Mik("  → (Right) - надясно        │ на маркера  ║   Alt-→ - надясно │              "),
      Mik("  PgUp      - горна страница │             ║   Alt-J - обходна линия          "),
      Mik("  PgDn      - долна страница │             ║   Alt-I - входен възел           "),
      Mik("                                           ║   Alt-O - изходен възел          "),
      Mik("СПЕЦИАЛНИ ФУНКЦИИ:                         ║   Alt-D - закъснително звено     "),
      Mik("  Ctrl-Q - КРАЙ                            ║   Alt-M - умножител              "),
      Mik("  Alt-H - символен анализ                  ║   Del - изтриване на компонент   "),
      Mik("  + - увеличаване │ на мащаба на           ║                                  "),
      Mik("  - - намаляване  │ изображението          ║ РЕДАКТИРАНЕ:                     "),
      Mik("  F5      - маркиране     │                ║   Del   - изтриване на компонент "),
      Mik("  Ctrl-F5 - освобождаване │ на             ║   Alt-E - изтриване на схема;    "),
      Mik("  F6      - копиране      │  блок          ║            номера на възли;      "),
      Mik("  Ctrl-F6 - преместване   │                ║            коефициенти;          "),
      Mik("  Ctrl-PrtSc - създаване на графичен файл  ║   Alt-V - въвеждане на коефициент"),
      Mik("  Ctrl-P - команден ред / коефициенти      ║                                  "),
      Mik("                   F3 (Ctrl-F3) - четене (въвеждане) на файл                  "),
      Mik("                   F4 (Ctrl-F4) - запис  (извеждане) на файл                  "),
  };
}

}  // namespace

const std::array<std::string, kHelpLineCount>& HelpLines() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::array<std::string, kHelpLineCount> lines = BuildHelpLines();
  return lines;
}

void ShowHelp(Editor& editor) {
  Screen& screen = editor.screen;
  screen.SetViewport(0, 0, Screen::kWidth - 1, Screen::kHeight - 1, 0);
  // The text fills columns 2..79 and ends at y = 191 on row 24, so a box down to y = 196 encloses
  // it without touching a character.
  screen.LineOrBox(0, 0, Screen::kWidth - 1, 196, 1, LineStyle::kBox);
  for (int i = 0; i < kHelpLineCount; ++i) {
    screen.Locate(i + 2, 2);
    screen.PrintText(HelpLines()[i]);
  }
  while (!editor.runtime.KeyAvailable()) editor.runtime.Wait(kKeyPollSeconds);
  // KeyAvailable leaves the key waiting; unless it is taken here, the editor would go on to run it
  // as a command.
  editor.runtime.ReadKey();
  DrawFrame(editor);
  // Chooses the window anew from the cursor, so a window scrolled elsewhere before the help is not
  // kept.
  SetView(editor);
}

}  // namespace pellan
