#pragma once

namespace spider {

// Runs `real` seconds of wall-clock time in the window as engine frames. The span runs as few
// frames as keep behaviour: each ends where a routine's wait or a delayed call falls due, so
// those run in their order at their time; while routines wait on frames, a frame is at most
// kMaxStep. A gap longer than kStall (the process was stopped, the machine slept) counts as one
// short frame.
void AdvanceWindowTime(double real);

inline constexpr double kMaxStep = 0.1;
inline constexpr double kStall = 5.0;
inline constexpr double kFrame = 1.0 / 60.0;

}  // namespace spider
