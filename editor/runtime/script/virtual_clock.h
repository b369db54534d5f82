#pragma once
// Time in a scripted session: it moves only when the program waits (or polls in vain), so
// every run of a script sees the same times.
namespace pellan {

inline constexpr double kTicksPerSecond = 18.2;

class VirtualClock {
 public:
  static constexpr double kStartOfDay = 9 * 3600.0;  // sessions start at 09:00:00

  double Now() const { return elapsed_; }  // seconds since the session started
  void AdvanceTicks(int ticks);
  void AdvanceSeconds(double seconds);
  double SecondsSinceMidnight() const;

 private:
  double elapsed_ = 0;
};

}  // namespace pellan
