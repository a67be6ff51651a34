#pragma once

#include <array>
#include <optional>

#include "Projection.h"

namespace toval {

// The zoom steps of the stage as the user picks them, in pixels of the desktop a room pixel: 1/4,
// 1/2, 1, 2, 3 and 4. 1 and above show each room pixel as a block of whole pixels, nothing smoothed;
// below 1 the picture is smoothed.
inline constexpr std::array<Zoom, 6> StageZoomSteps = {{{1, 4}, {1, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}};

// The view works in the screen's own (device) pixels. At a display scale (device pixels a desktop
// pixel, `ratio`), a step of 1 and above becomes the whole number of device pixels nearest to the
// step times the ratio (at least one), so every room pixel covers the same whole number of device
// pixels both ways; a step below 1 becomes the step times the ratio, as a fraction.
Zoom DeviceZoom(Zoom step, double ratio);

// The user's step a device zoom came from at `ratio`, or none for a zoom no step gives there.
std::optional<Zoom> StepOfDeviceZoom(Zoom device, double ratio);

// The step `steps` on from `step` (in when positive, out when negative), stopping at the first and
// the last.
Zoom NextZoomStep(Zoom step, int steps);

}  // namespace toval
