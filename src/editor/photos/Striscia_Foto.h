#pragma once
// The editor's strip of three small photo frames: one is open (wide), the other two closed
// (narrow); a click on one of the two dividers moves the open frame.

#include <array>

namespace edita {

// Which frames are open, frame 1 first.
using FrameAperti = std::array<bool, 3>;

// The strip after a click on divider `d` (0 between frames 1 and 2, 1 between frames 2 and 3).
FrameAperti DopoDivisore(const FrameAperti &aperti, int d);
// The divider whose click opens frame `k` (0..2); -1 when it is open already.
int DivisorePerAprire(const FrameAperti &aperti, int k);

} // namespace edita
