#pragma once
// A child program in an 80 x 25 pseudo-terminal, its output kept by a terminal emulator and
// copied into the editor's text-mode screen. The child is the shell running one command line.
#include <sys/types.h>
#include <vterm.h>

#include <string>

#include "editor/runtime/screen.h"

namespace pellan {

class ChildTerminal {
 public:
  ChildTerminal();
  ~ChildTerminal();  // a child that still runs is hung up
  ChildTerminal(const ChildTerminal&) = delete;
  ChildTerminal& operator=(const ChildTerminal&) = delete;

  // Starts "/bin/sh -c commandLine". False with a message when no pseudo-terminal could be made.
  bool Start(const std::string& commandLine, std::string& error);

  // Waits up to timeoutMs for output of the child and takes it in; true when the terminal's
  // picture may have changed.
  bool Pump(int timeoutMs);
  // False once the child has ended.
  bool Running();
  void SendKey(const std::string& key);
  void CopyTo(Screen& screen) const;

  // After the child ended: takes in what it left and returns its exit status (128 + the signal
  // when a signal ended it).
  int Finish();
  // Ends a child that still runs: hang-up, then kill; returns its status. Both this and
  // Finish also end and wait for what is left of the child's process group.
  int HangUp();

  bool CursorVisible() const { return cursorVisible_; }

 private:
  static int OnTermProp(VTermProp prop, VTermValue* value, void* self);
  static void OnOutput(const char* bytes, size_t length, void* self);
  // Takes in what the child wrote, up to a limit; true when more may be waiting.
  bool ReadAvailable();
  void FlushInput();
  void Reap(bool block);
  void EndGroup();

  VTerm* terminal_ = nullptr;
  VTermScreen* terminalScreen_ = nullptr;
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  bool outputClosed_ = false;
  int status_ = 0;
  bool cursorVisible_ = true;
  std::string toChild_;  // bytes for the child that the pseudo-terminal did not take yet
};

}  // namespace pellan
