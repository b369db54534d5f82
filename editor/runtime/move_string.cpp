// The pen's command language, shared by Screen::DrawMoveString and the vector pictures.
#include "editor/runtime/move_string.h"

#include <cctype>
#include <optional>
#include <string>

#include "editor/runtime/runtime_error.h"
#include "editor/runtime/screen.h"

namespace pellan {
namespace {

constexpr int kLargestNumber = 32767;

// A cursor over the command text. It holds only a view, so the text must outlive the reader.
class MoveStringReader {
 public:
  explicit MoveStringReader(std::string_view text) : text_(text) {}

  void SkipSeparators() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == ',' || text_[at_] == ';')) ++at_;
  }
  bool AtEnd() const { return at_ >= text_.size(); }
  // Call only while AtEnd() is false. The cast matters because toupper is undefined for negative
  // values other than EOF; lower-case commands work as well.
  char NextCommand() { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[at_++]))); }
  // Leaves the cursor where it is, so that Number can still read the sign.
  std::optional<char> PeekSign() const {
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) return text_[at_];
    return std::nullopt;
  }
  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  void Expect(char c) {
    SkipBlanks();
    if (at_ >= text_.size() || text_[at_] != c) Fail(std::string("\"") + c + "\" expected");
    ++at_;
  }
  // An optionally signed decimal number; nothing there gives nullopt.
  std::optional<int> Number() {
    SkipBlanks();
    int sign = 1;
    std::size_t start = at_;
    if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
      sign = text_[at_] == '-' ? -1 : 1;
      ++at_;
    }
    int value = 0;
    bool digits = false;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      value = value * 10 + (text_[at_++] - '0');
      digits = true;
      // Tested after each digit, so value is at most 32767 * 10 + 9 = 327679 here and the int
      // cannot overflow.
      if (value > kLargestNumber) throw RuntimeError(kErrorOverflow, "move-string number too large");
    }
    if (!digits) {
      // Gives back a sign that no digit follows; only the blanks before it stay consumed.
      at_ = start;
      return std::nullopt;
    }
    return sign * value;
  }
  // The offset in the message is where reading stopped, which is already past the command letter.
  [[noreturn]] void Fail(const std::string& why) const {
    throw RuntimeError(kErrorIllegalCall,
                       "move-string \"" + std::string(text_) + "\" at " + std::to_string(at_) + ": " + why);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Unit steps of the eight direction letters (y grows downward).
bool DirectionOf(char command, int& dx, int& dy) {
  switch (command) {
    case 'U': dx = 0; dy = -1; return true;
    case 'D': dx = 0; dy = 1; return true;
    case 'L': dx = -1; dy = 0; return true;
    case 'R': dx = 1; dy = 0; return true;
    case 'E': dx = 1; dy = -1; return true;
    case 'F': dx = 1; dy = 1; return true;
    case 'G': dx = -1; dy = 1; return true;
    case 'H': dx = -1; dy = -1; return true;
    default: return false;
  }
}

}  // namespace

// Runs one command per round. Movements, S and C change the caller's pen at once, so what was done
// before a throw stays in it. B and N only set flags for the next movement and therefore survive
// an S or C in between: BS8R5 still moves without drawing.
void RunMoveString(std::string_view commands, MoveStringPen& pen, const StrokeSink& stroke) {
  MoveStringReader reader(commands);
  bool blank = false, returning = false;
  // A movement of k units covers FIX(k * S / 4) pixels; C++ division truncates toward zero.
  auto scaled = [&pen](int units) { return units * pen.scale / 4; };
  // The range check comes first, so a movement off the plane neither draws nor moves the pen. The
  // stroke must be sent before pen.x and pen.y change, because it starts at the old position.
  auto moveTo = [&](int x, int y) {
    Screen::RequireOnPlane(x, y);
    if (!blank) stroke(pen.x, pen.y, x, y, pen.colour);
    if (!returning) {
      pen.x = x;
      pen.y = y;
    }
    // A prefix lasts for one movement: in NR5R5 the pen returns after the first stroke and stays
    // at the end of the second.
    blank = returning = false;
  };
  for (reader.SkipSeparators(); !reader.AtEnd(); reader.SkipSeparators()) {
    const char command = reader.NextCommand();
    int dx = 0, dy = 0;
    if (DirectionOf(command, dx, dy)) {
      // A missing count means one unit, and a negative one reverses the direction: U-3 at scale 4
      // gives -1 * -3, three pixels down.
      const int units = reader.Number().value_or(1);
      moveTo(pen.x + dx * scaled(units), pen.y + dy * scaled(units));
    } else if (command == 'B') {
      blank = true;
    } else if (command == 'N') {
      returning = true;
    } else if (command == 'M') {
      reader.SkipBlanks();
      // The sign of x alone decides for both numbers: M+1,2 is relative, while M10,-5 is absolute
      // with y = -5. It must be looked at before Number consumes it.
      const bool relative = reader.PeekSign().has_value();
      const auto x = reader.Number();
      if (!x) reader.Fail("x expected after M");
      reader.Expect(',');
      const auto y = reader.Number();
      if (!y) reader.Fail("y expected after M");
      if (relative) {
        moveTo(pen.x + scaled(*x), pen.y + scaled(*y));
      } else {
        moveTo(*x, *y);
      }
    } else if (command == 'S') {
      const auto n = reader.Number();
      // Tested before pen.scale is set, so a refused scale leaves the old one in force.
      if (!n || *n < 1 || *n > 255) reader.Fail("scale must be 1 to 255");
      pen.scale = *n;
    } else if (command == 'C') {
      const auto n = reader.Number();
      if (!n || *n < 0) reader.Fail("colour expected after C");
      pen.colour = *n;
    } else {
      reader.Fail(std::string("unknown command ") + command);
    }
  }
}

// Works on a local copy of the screen's pen, which writeBack stores again at the end.
void Screen::DrawMoveString(std::string_view commands) {
  Touch();
  MoveStringPen pen{penX_, penY_, scale_, drawColour_};
  // The pen keeps what was done before a fault, as the strokes drawn so far stay.
  struct WriteBack {
    Screen& screen;
    MoveStringPen& pen;
    // Runs on a normal return and also when RunMoveString throws: after R5Q the pen stands at the
    // end of R5 although Q fails. writeBack is declared after pen and so is destroyed first, while
    // its reference still holds.
    ~WriteBack() {
      screen.penX_ = pen.x;
      screen.penY_ = pen.y;
      screen.scale_ = pen.scale;
      screen.drawColour_ = pen.colour;
    }
  } writeBack{*this, pen};
  RunMoveString(commands, pen, [this](int x1, int y1, int x2, int y2, int colour) {
    DrawLine(x1, y1, x2, y2, colour);
  });
}

}  // namespace pellan
