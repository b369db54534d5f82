/*
 * Draws two full-screen pages of key help and goes back and forth between them until some other
 * key closes them. Each page is an array of MIK strings, built on its first use and then kept, so
 * turning a page only prints stored lines. ShowHelp paints a page, blocks until a key comes and
 * picks the next step from that key and the page now showing. The help covers the drawing, so the
 * frame and the schematic are painted again on the way out.
 */
#include "editor/shell/help_screen.h"

#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/runtime/keys.h"
#include "editor/runtime/mik.h"

namespace pellan {
namespace {

// Pause handed to Runtime::Wait between two looks at the keyboard, so that waiting for a key is
// not a busy loop.
constexpr double kKeyPollSeconds = 0.1;

HelpPage BuildHelpLines() {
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

// The texts are written at their natural length and padded here, while the first page's literals
// carry their own spaces. The run of empty strings pushes the paging hint down to the last entry.
// A line taken out must be replaced by an empty string: a missing initializer would leave a null
// pointer in the array.
HelpPage BuildNewKeysHelpLines() {
  const char* const texts[kHelpLineCount] = {
      "КЛАВИШИ, КОИТО ОРИГИНАЛЪТ НЯМА:",
      "",
      "  Alt-A    - анализ на текущия файл в една стъпка; клавиш - обратно",
      "  Alt-R    - честотна характеристика и диаграма нули-полюси на екрана",
      "  Alt-L    - коефициентите до умножителите (мащаб 4 и 8): вкл./изкл.",
      "  Ctrl-F12 - създаване на графичен файл (като Ctrl-PrtSc)",
      "  Ctrl-Z   - отмяна на последната промяна",
      "  Ctrl-Y   - повторение на отменената промяна (и Ctrl-Shift-Z)",
      "",
      "МИШКА:",
      "  щракване     - маркерът отива в щракнатата точка",
      "  влачене      - маркиране на блок (като F5 и двата ъгъла)",
      "  колелце      - превъртане на изображението",
      "  Ctrl-колелце - увеличаване / намаляване на мащаба",
      "", "", "", "", "", "", "", "",
      "                 PgUp - предишна страница; друг клавиш - край",
  };
  HelpPage lines;
  for (int i = 0; i < kHelpLineCount; ++i) {
    lines[i] = Mik(texts[i]);
    // Padding has to follow the conversion, because a Cyrillic letter takes two bytes in UTF-8 but
    // one in MIK. "МИШКА:" is 11 bytes in the source and 6 here, so 72 spaces are added. A text
    // longer than 78 would be cut.
    lines[i].resize(78, ' ');
  }
  return lines;
}

void ShowPage(Screen& screen, const HelpPage& lines) {
  screen.SetViewport(0, 0, Screen::kWidth - 1, Screen::kHeight - 1, 0);
  screen.LineOrBox(0, 0, Screen::kWidth - 1, 196, 1, LineStyle::kBox);
  for (int i = 0; i < kHelpLineCount; ++i) {
    // Entry 0 goes to row 2 and entry 22 to row 24. With 78 characters from column 2 a line ends
    // in column 79, and its trailing spaces wipe what the other page had there.
    screen.Locate(i + 2, 2);
    screen.PrintText(lines[i]);
  }
}

std::string WaitForKey(Runtime& runtime) {
  while (!runtime.KeyAvailable()) runtime.Wait(kKeyPollSeconds);
  // Reading takes the key out of the queue, so the key that closes the help does not run as a
  // command afterwards.
  return runtime.ReadKey();
}

}  // namespace

const HelpPage& HelpLines() {
  static const HelpPage lines = BuildHelpLines();
  return lines;
}

const HelpPage& NewKeysHelpLines() {
  static const HelpPage lines = BuildNewKeysHelpLines();
  return lines;
}

void ShowHelp(Editor& editor) {
  bool secondPage = false;
  for (;;) {
    ShowPage(editor.screen, secondPage ? NewKeysHelpLines() : HelpLines());
    const std::string key = WaitForKey(editor.runtime);
    // Which keys turn the page depends on the page: PgUp on the first, or PgDn and F1 on the
    // second, fall through to the last branch and close the help.
    if (!secondPage && (key == ExtendedKey(scan::kPgDn) || key == ExtendedKey(scan::kF1))) {
      secondPage = true;
    } else if (secondPage && key == ExtendedKey(scan::kPgUp)) {
      secondPage = false;
    } else {
      break;
    }
  }
  DrawFrame(editor);
  SetView(editor);
}

}  // namespace pellan
