#pragma once
// The interactive form of the analyser: the title, then the prompt for a file name, the
// analysis screen and the closing prompt, again and again until the answer is "Q".
#include <string>

#include "analyser/analysis.h"
#include "analyser/console.h"

namespace korvel {

constexpr int kTitleMilliseconds = 5000;

struct DialogueOptions {
  int titleMilliseconds = kTitleMilliseconds;
  AnalysisOptions analysis;
};

// The title wait from a setting such as the KORVEL_TITLE_MS variable (tests shorten it);
// anything but a number from 0 to 60000 gives the normal wait.
int TitleMilliseconds(const char* setting);

// True for the only answers that end the dialogue.
bool IsQuitAnswer(const std::string& answer);

// Returns the exit code: 0 after "Q", 1 when the keyboard input ended instead.
int RunDialogue(Console& console, const DialogueOptions& options);

}  // namespace korvel
