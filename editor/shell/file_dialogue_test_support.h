#pragma once
// Tests only: an editor on the headless backend that types a key script, working in a fresh
// folder that is the current folder while the test runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/runtime/backend.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/screen_text.h"
#include "editor/schematic/cell_fields.h"
#include "editor/state/editor.h"
#include "editor/runtime/headless/headless_test_support.h"

namespace pellan {

// One line of a drawing section: "* cc rr [cell]".
inline std::string CellLine(int column, int row, const GridCell& cell) {
  char position[16];
  std::snprintf(position, sizeof position, "* %2d %2d [", column, row);
  return position + cell + "]\r\n";
}

// A cell with one element letter in field `d`.
inline GridCell CellWith(Direction d, char letter, std::string_view node = "    ") {
  GridCell cell = EmptyCell();
  SetField(cell, d, std::string(1, letter));
  cell.replace(0, 4, node);
  return cell;
}

// A fresh folder per test and process (parallel runs of two builds must not share it),
// removed afterwards.
class DialogueFolder {
 public:
  DialogueFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("pellan_dialogue_" + std::to_string(::getpid()) + "_" + test->test_suite_name() +
               "_" + test->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~DialogueFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  DialogueFolder(const DialogueFolder&) = delete;
  DialogueFolder& operator=(const DialogueFolder&) = delete;

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path folder_;
};

class FileDialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path(""));
  }
  void TearDown() override { std::filesystem::current_path(previousFolder_); }

  // A new editor with the graphics screen and the empty grid, as after start-up, whose keys
  // come from `script`. The cursor box is saved as the main loop saves it before a command.
  Editor& StartEditor(std::string_view script) {
    rig_.reset();
    editor_.reset();
    rig_ = std::make_unique<HeadlessRig>(script);
    editor_ = std::make_unique<Editor>(rig_->runtime);
    editor_->screen.SetScreenMode(2);
    DrawFrame(*editor_);
    SetView(*editor_);
    SaveCursorBackground(*editor_);
    return *editor_;
  }

  // The 78 characters of the message row (MIK).
  std::string MessageRow() const { return ScreenText(rig_->screen, 24, 2, 78); }
  // True when `text` (UTF-8) stands on the message row.
  bool MessageRowShows(std::string_view text) const {
    return MessageRow().find(Mik(text)) != std::string::npos;
  }
  int Beeps() const { return rig_->backend.Beeps(); }

  DialogueFolder folder;

 private:
  std::filesystem::path previousFolder_;
  std::unique_ptr<HeadlessRig> rig_;
  std::unique_ptr<Editor> editor_;
};

}  // namespace pellan
