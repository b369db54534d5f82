#pragma once
// The interactive form of the analyser: the title, then the prompt for a file name, the
// analysis screen and the closing prompt, again and again until the answer is "Q".
#include <optional>
#include <string>

#include "analyser/analysis/analysis.h"
#include "analyser/console/console.h"

namespace korvel {

constexpr int kTitleMilliseconds = 5000;

struct DialogueOptions {
  int titleMilliseconds = kTitleMilliseconds;
  // Given: no title and no first prompt; this name is analysed as if typed at "Enter: ".
  std::optional<std::string> firstAnswer;
  AnalysisOptions analysis;
};

// The title wait from a setting such as the KORVEL_TITLE_MS variable (tests shorten it);
// anything but a number from 0 to 60000 gives the normal wait.
int TitleMilliseconds(const char* setting);

// True for the only answers that end the dialogue.
bool IsQuitAnswer(const std::string& answer);

// Returns the exit code: 0 after "Q" or Ctrl-D at the prompt, 130 after Ctrl-C there, 1 when
// the keyboard input ended instead.
int RunDialogue(Console& console, const DialogueOptions& options);

}  // namespace korvel
