#include "analyser/console/console_dialogue.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "analyser/analysis/analysis.h"
#include "analyser/console/console_sink.h"
#include "analyser/netlist/netlist_file_name.h"

namespace korvel {

namespace {

constexpr int kBlack = 0;
constexpr int kRed = 4;
constexpr int kYellow = 14;
constexpr int kBrightWhite = 15;

constexpr int kMaxAnswer = 255;
constexpr int kExitInputEnded = 1;
constexpr int kExitInterrupted = 130;  // as the shell reports a program ended by Ctrl-C

// The title was laid out for a 40-column screen; here it sits in the middle of the 80.
constexpr int kTitleLeft = (kScreenColumns - 40) / 2;

void ShowTitle(Console& console, int milliseconds) {
  console.SetWindow(1, console.Rows());
  console.SetBackground(kRed);
  console.SetTextColour(kYellow);
  console.ClearWindow();
  console.ShowCursor(false);
  console.GotoXY(kTitleLeft + 15, 10);
  console.Write("K O R V E L ");
  console.GotoXY(kTitleLeft + 15, 12);
  console.Write("Version 2.0");
  console.GotoXY(kTitleLeft + 7, 18);
  console.Write("Symbolic transfer functions");
  console.GotoXY(kTitleLeft + 16, 20);
  console.Write("of filter graphs");
  // A key ends the title at once; it is taken, not kept as the start of a file name.
  console.WaitForKey(milliseconds);
  console.ShowCursor(true);
  console.UseTerminalColours();
  console.ClearWindow();
}

// Row 1 becomes the red status row, rows 2 to the last the work window; the analysis writes
// there, and row 1 is cleaned up afterwards except for the two counters. False when the
// user abandoned the analysis with Esc.
bool AnalyseOnScreen(Console& console, const std::vector<std::string>& lines,
                     const AnalysisOptions& options) {
  console.ClearWindow();
  console.SetWindow(1, 1);
  console.SetBackground(kRed);
  console.SetTextColour(kYellow);
  console.ClearWindow();
  console.Write("                         <<  C O M P U T I N G ... >>");
  // The work window is black to its edges, whatever the terminal's own background; the
  // analysis goes on in the status row's colours until it sets its own.
  console.SetWindow(2, console.Rows());
  console.SetBackground(kBlack);
  console.ClearWindow();
  console.SetBackground(kRed);
  console.SetTextColour(kBrightWhite);
  console.GotoXY(1, 2);

  ConsoleSink sink(console);
  const AnalysisResult result = Analyse(lines, sink, options);
  sink.FlushCounters();
  // A refusal may come in the middle of an expansion; the status row is cleaned up in the
  // colours of a finished analysis all the same.
  if (result.status != AnalysisStatus::kDone) console.SetBackground(kBlack);

  const int column = console.WhereX();
  const int row = console.WhereY();
  console.SetWindow(1, 1);
  console.GotoXY(1, 1);
  console.Write(std::string(60, ' '));
  console.SetWindow(1, console.Rows());
  console.GotoXY(column, row);
  return result.status != AnalysisStatus::kAbandoned;
}

void ShowLine(Console& console, std::string_view text) {
  console.ClearWindow();
  console.Write(text);
  console.EndLine();
}

}  // namespace

int TitleMilliseconds(const char* setting) {
  if (setting == nullptr) return kTitleMilliseconds;
  int value = 0;
  const char* end = setting + std::strlen(setting);
  const auto [last, error] = std::from_chars(setting, end, value);
  if (error != std::errc() || last != end || last == setting || value < 0 || value > 60000) {
    return kTitleMilliseconds;
  }
  return value;
}

bool IsQuitAnswer(const std::string& answer) { return answer == "q" || answer == "Q"; }

int RunDialogue(Console& console, const DialogueOptions& options) {
  std::optional<std::string> given = options.firstAnswer;
  // A given first answer comes from the editor's one-step analysis: after its result (or Esc
  // during it) the dialogue ends, back to the editor.
  const bool once = given.has_value();
  if (!given) ShowTitle(console, options.titleMilliseconds);
  while (true) {
    console.SetWindow(1, console.Rows());
    console.ClearWindow();
    std::string answer;
    if (given) {
      answer = std::move(*given);
      given.reset();
    } else {
      console.ShowCursor(true);
      console.GotoXY(1, 3);
      console.Write("      (File name, Q - For Quit)");
      console.GotoXY(1, 1);
      console.Write("Enter: ");
      TypedLine typed = console.ReadLine(kMaxAnswer);
      if (typed.end == LineEnd::kInputLost) return kExitInputEnded;
      if (typed.end == LineEnd::kInterrupt || typed.end == LineEnd::kEndOfFile ||
          IsQuitAnswer(typed.text)) {
        console.ClearWindow();
        console.Refresh();
        return typed.end == LineEnd::kInterrupt ? kExitInterrupted : 0;
      }
      answer = std::move(typed.text);
    }

    const NetlistText netlist = ReadNamedNetlist(answer, options.analysis.bounds.lines);
    console.ShowCursor(false);
    if (netlist.status != ReadStatus::kOk) {
      ShowLine(console, netlist.message);
    } else if (!AnalyseOnScreen(console, netlist.lines, options.analysis)) {
      if (once) return 0;
      continue;  // Esc: straight on to the next file
    }

    console.GotoXY(1, console.Rows());
    console.Write("                           Press a key to continue ...");
    if (!console.ReadKey()) return kExitInputEnded;
    if (once) {
      console.ClearWindow();
      console.Refresh();
      return 0;
    }
  }
}

}  // namespace korvel
