/*
 * Runs a numbered list in a box until the user picks an entry or presses Esc. SetUp fits the line
 * template, title and box to the screen; Run then draws the box and alternates between KeyLoop and
 * checking the choice. Key handlers change the visible window and the bar position, call ShowPage
 * when the window moves, and then MoveBar, which needs the old position to erase the bar. The
 * state therefore has to keep `previous_` and `previousLine_` behind until MoveBar is done.
 */
#include "editor/ui/pick_list.h"

#include <algorithm>
#include <cmath>

#include "editor/runtime/keys.h"
#include "editor/ui/draw_box.h"
#include "editor/ui/video_info.h"

namespace pellan {
namespace {

constexpr int kReturn = 13, kBackspace = 8, kEsc = 27;
constexpr double kPollSeconds = 1.0 / 18.2;

// Lives for one PickList call and keeps references to the runtime and the entries, which must
// outlive it. The title is a copy because SetUp cuts and pads it.
class PickListSession {
 public:
  PickListSession(Runtime& runtime, std::string_view title, const std::vector<std::string>& entries,
                  int maxLines, int column, int row, int colour)
      : runtime_(runtime), screen_(runtime.GetScreen()), video_(VideoInfo(screen_)),
        entries_(entries), count_(static_cast<int>(entries.size())), title_(title),
        column_(column), row_(row), colour_(colour) {
    SetUp(maxLines);
  }

  int Run(int boxStyle, int boxEffect) {
    DrawBox(screen_, video_, title_, column_, row_, visible_, length_, boxStyle, boxEffect, colour_);
    ShowPage();
    MoveBar();
    for (;;) {
      const std::string key = KeyLoop();
      if (key == std::string(1, static_cast<char>(kEsc))) return 0;
      const int choice = current_;
      if (choice < 1 || choice > count_) {  // an empty list: start again
        currentLine_ = previousLine_ = 1;
        top_ = 1;
        bottom_ = visible_;
        current_ = 1;
        ShowPage();
        MoveBar();
        runtime_.Beep();
        typed_.clear();
        continue;
      }
      // In text mode this prints the entry in normal colours and so removes the bar; in graphics
      // mode printing overwrites the sides of the bar, so the rectangles are drawn again.
      PrintEntry(choice, currentLine_);
      if (!IsTextMode(video_)) DrawBarRectangles(currentLine_, colour_ % 4);
      return choice;
    }
  }

 private:
  void SetUp(int maxLines) {
    const int digits = static_cast<int>(std::to_string(count_).size());
    // A long title widens the box: the inner width is digits + width + 4, so the title gets two
    // cells to spare.
    int width = title_.empty() ? 0 : static_cast<int>(title_.size()) - digits - 2;
    for (const std::string& entry : entries_) width = std::max(width, static_cast<int>(entry.size()));
    // A one-character column would make the template's string field negative; and a name too
    // long for the screen is cut by the field rather than pushing the box off the screen.
    width = std::max(std::min(width, video_.columns - digits - 7), 2);
    // The template has digits + width + 5 characters but prints one fewer, because "_" only marks
    // the next character as literal. Twelve entries with names of up to 12 characters give 2 + 12
    // + 5 = 19, printed as 18 cells, the inner width of the box.
    pattern_ = " " + std::string(static_cast<std::size_t>(digits), '#') + "_. \\" +
               std::string(static_cast<std::size_t>(width - 2), ' ') + "\\ ";
    length_ = static_cast<int>(pattern_.size());

    if (!title_.empty()) {
      title_ = title_.substr(0, static_cast<std::size_t>(length_ - 1));
      const int k = length_ - static_cast<int>(title_.size()) - 1;
      if (k > 0) {
        // lrint rounds halves to even in the default rounding mode: 13 spare cells become 6 on the
        // left and 7 on the right.
        const int h = static_cast<int>(std::lrint(k / 2.0));
        title_ = std::string(static_cast<std::size_t>(h), ' ') + title_ +
                 std::string(static_cast<std::size_t>(k - h), ' ');
      }
    }
    if (column_ <= 0) {
      const int k = video_.columns - length_ - 1;
      // For 80 columns and length 19, k is 60 and the list starts in column 32.
      if (k > 0) column_ = 2 + k / 2;
    }
    // The left border is one column before the list, so column 2 is the lowest that shows it.
    if (column_ <= 1) column_ = 2;
    if (row_ <= 1) row_ = 2;
    // DrawBox puts the title and the top border above its anchor row, so the anchor moves down to
    // make room.
    if (!title_.empty()) row_ += 2;
    if (video_.mode == 6) colour_ = 5;  // the bar is then drawn in colour 5 MOD 4, the foreground
    visible_ = std::min(std::max(maxLines, 1), count_);  // a box shows at least one line
    // The bottom border is on row_ + visible_ + 1, so this keeps it on row 23 or higher. Row 15
    // leaves 22 - 15 = 7 lines.
    if (visible_ + row_ >= 23) {
      visible_ = 22 - row_;
      if (visible_ < 1) {
        visible_ = 1;
        row_ = 21;
      }
    }
    // The right border is on column_ + length_ - 1, which this limits to the last column but one.
    if (length_ + column_ > video_.columns) column_ = video_.columns - length_;
    top_ = 1;
    bottom_ = visible_;
  }

  // Returns the key that ended the input. Return leaves the bar alone, but Esc passes through
  // TypedCharacter first. With fewer than ten entries any ordinary key ends the loop, while cursor
  // keys never do.
  std::string KeyLoop() {
    std::string key;
    do {
      key = WaitForKey();
      if (!IsExtendedKey(key)) {
        if (KeyCode(key) == kReturn) break;
        TypedCharacter(static_cast<unsigned char>(key[0]));
        if (count_ < 10) break;
      } else {
        ExtendedKey(KeyCode(key));
      }
    } while (key != std::string(1, static_cast<char>(kEsc)));
    return key;
  }

  std::string WaitForKey() {
    while (!runtime_.KeyAvailable()) runtime_.Wait(kPollSeconds);
    return runtime_.ReadKey();
  }

  void TypedCharacter(unsigned char c) {
    if (c == kBackspace && !typed_.empty()) typed_.pop_back();
    if (c >= '0' && c <= '9') {
      // A digit counts only if the whole number stays within the list: with 12 entries, 3 after
      // "12" is refused and 12 remains.
      if (ValueOf(typed_ + static_cast<char>(c)) <= count_) {
        typed_ += static_cast<char>(c);
      } else {
        runtime_.Beep();
      }
    }
    // The bar follows the typed number even after other keys, so a letter with nothing typed sends
    // it to entry 1.
    current_ = ValueOf(typed_);
    if (current_ == 0) current_ = 1;
    if (current_ >= top_ && current_ <= bottom_) {
      currentLine_ = current_ - top_ + 1;
    } else if (current_ <= count_) {
      if (count_ - current_ < visible_) {
        bottom_ = count_;
        top_ = bottom_ - visible_ + 1;
        currentLine_ = current_ - top_ + 1;
      } else {
        top_ = current_;
        bottom_ = top_ + visible_ - 1;
        currentLine_ = 1;
      }
      ShowPage();
    }
    MoveBar();
    previous_ = current_;
    previousLine_ = currentLine_;
  }

  void ExtendedKey(int scanCode) {
    // Digits typed after a cursor key start a new number.
    typed_.clear();
    switch (scanCode) {
      case scan::kHome:
        currentLine_ = 1;
        top_ = 1;
        bottom_ = visible_;
        ShowPage();
        break;
      case scan::kUp:
        if (--currentLine_ < 1) {
          currentLine_ = 1;
          top_ = std::max(top_ - 1, 1);
          bottom_ = top_ + visible_ - 1;
          ShowPage();
        }
        break;
      case scan::kPgUp:
        top_ = std::max(top_ - visible_, 1);
        bottom_ = top_ + visible_ - 1;
        ShowPage();
        break;
      case scan::kEnd:
        currentLine_ = visible_;
        bottom_ = count_;
        top_ = bottom_ - visible_ + 1;
        ShowPage();
        break;
      case scan::kDown:
        if (++currentLine_ > visible_) {
          currentLine_ = visible_;
          if (bottom_ < count_) ++bottom_;
          top_ = bottom_ - visible_ + 1;
          ShowPage();
        }
        break;
      case scan::kPgDn:
        bottom_ = std::min(bottom_ + visible_, count_);
        top_ = bottom_ - visible_ + 1;
        ShowPage();
        break;
      default:
        break;
    }
    // With an empty list these limits bring the bar line and current_ down to 0, which Run
    // refuses.
    visible_ = std::min(visible_, count_);
    currentLine_ = std::min(currentLine_, visible_);
    previousLine_ = std::min(previousLine_, visible_);
    bottom_ = std::min(bottom_, count_);
    top_ = std::max(top_, 1);
    current_ = currentLine_ + top_ - 1;
    // After scrolling, the old bar line holds another entry; previous_ must name that one so that
    // MoveBar prints the right text there.
    previous_ = previousLine_ + top_ - 1;
    MoveBar();
    // Both now name the barred entry; a stale previous would make the next typed number print
    // the wrong entry where it removes the bar.
    previous_ = current_;
    previousLine_ = currentLine_;
  }

  static int ValueOf(const std::string& digits) {
    long long value = 0;
    // The cap prevents overflow however many digits are given; an empty text gives 0.
    for (char d : digits) value = std::min(value * 10 + (d - '0'), 1000000000LL);
    return static_cast<int>(value);
  }

  void ShowPage() {
    for (int i = top_; i <= bottom_; ++i) PrintEntry(i, i - top_ + 1);
  }

  void PrintEntry(int index, int line) {
    // Lets callers pass entries off the list, as ShowPage does for an empty one.
    if (index < 1 || index > count_) return;
    screen_.Locate(row_ + line, column_);
    screen_.PrintFormatted(pattern_, {static_cast<double>(index), entries_[static_cast<std::size_t>(index - 1)]});
  }

  void MoveBar() {
    const bool text = IsTextMode(video_);
    if (previous_ != current_ && previous_ >= top_ && previous_ <= bottom_ && previousLine_ >= 1 &&
        previousLine_ <= visible_) {
      if (text) {
        screen_.SetColour(colour_, 0);
        PrintEntry(previous_, previousLine_);
      } else {
        // The old outline has to be erased first, since doing so also wipes pixels of the texts
        // printed next.
        DrawBarRectangles(previousLine_, 0);
        PrintEntry(previous_, previousLine_);
        // The rectangles reach into the neighbouring lines.
        if (previousLine_ > 1) PrintEntry(previous_ - 1, previousLine_ - 1);
        if (previousLine_ < visible_) PrintEntry(previous_ + 1, previousLine_ + 1);
      }
    }
    if (current_ >= top_ && current_ <= bottom_ && currentLine_ >= 1 && currentLine_ <= visible_) {
      if (text) {
        // The bar swaps the colours: colour 15 gives black on 7. The normal colours are set again
        // afterwards because later printing relies on them.
        screen_.SetColour(0, colour_ >= 8 ? colour_ - 8 : colour_);
        PrintEntry(current_, currentLine_);
        screen_.SetColour(colour_, 0);
      } else {
        PrintEntry(current_, currentLine_);
        DrawBarRectangles(currentLine_, colour_ % 4);
      }
    }
  }

  // Draws two outlines one pixel apart, which makes the sides two pixels wide. For column 10,
  // length 19 and screen row 4 they span x 73 to 215 and y 22 to 32, two pixels into the row above
  // and one into the row below.
  void DrawBarRectangles(int line, int colour) {
    const int r = row_ + line;
    const int x1 = (column_ - 1) * 8 + 2;
    const int x2 = (length_ + column_ - 2) * 8 - 2;
    const int y1 = (r - 1) * 8 - 2;
    const int y2 = r * 8;
    screen_.LineOrBox(x1, y1, x2, y2, colour, LineStyle::kBox);
    screen_.LineOrBox(x1 - 1, y1, x2 + 1, y2, colour, LineStyle::kBox);
  }

  Runtime& runtime_;
  Screen& screen_;
  VideoState video_;
  const std::vector<std::string>& entries_;
  int count_;
  std::string title_;
  int column_, row_, colour_;
  int length_ = 0;
  std::string pattern_;
  // top_ and bottom_ are the first and last entries shown, counted from 1; visible_ is the number
  // of lines between the borders.
  int visible_ = 0, top_ = 1, bottom_ = 0;
  // Entries are counted over the whole list and lines within the box, so current_ equals top_ +
  // currentLine_ - 1 for a bar on the page.
  int current_ = 1, previous_ = 1, currentLine_ = 1, previousLine_ = 1;
  std::string typed_;
};

}  // namespace

int PickList(Runtime& runtime, std::string_view title, const std::vector<std::string>& entries,
             int maxLines, int column, int row, int boxStyle, int boxEffect, int colour) {
  PickListSession session(runtime, title, entries, maxLines, column, row, colour);
  return session.Run(boxStyle, boxEffect);
}

}  // namespace pellan
