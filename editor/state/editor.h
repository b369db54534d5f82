#pragma once
// The editor's whole state for one run, owned in one place; every operation takes it by
// reference. Header only, so that every layer of the editor can use it.
#include <string>

#include "editor/runtime/runtime.h"
#include "editor/runtime/screen.h"
#include "editor/schematic/schematic_grid.h"
#include "editor/schematic/undo_history.h"
#include "editor/state/editor_state.h"

namespace pellan {

// State of the read dialogue that lives between readings.
struct ReadingState {
  int fileMode = 61;           // 61 read (F3), 96 insert (Ctrl-F3)
  std::string lastReadName;    // without extension after the split
  int insertColumnOffset = 0;
  int insertRowOffset = 0;
};

struct Editor {
  explicit Editor(Runtime& rt) : runtime(rt), screen(rt.GetScreen()) {}

  Runtime& runtime;
  Screen& screen;
  SchematicGrid grid;
  NodeTable nodes;
  DocumentState document;
  BlockMarks block;
  EditorState state;
  ReadingState reading;
  UndoHistory undo;  // Ctrl-Z and Ctrl-Y
  GridCell workCell = EmptyCell();
  ScreenBlock cursorBackground;  // the box under the blinking cursor cross
  ScreenBlock drawingSnapshot;   // the drawing area (1,1)-(638,174)
};

}  // namespace pellan
