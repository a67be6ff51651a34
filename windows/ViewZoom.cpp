#include "ViewZoom.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace toval {

namespace {

// Desktop pixels run in quarters of a device pixel at the display scales offered (1, 1.25, 1.5, 2,
// 3); a ratio between them counts to the nearest quarter.
constexpr int Quarters = 4;

}  // namespace

Zoom DeviceZoom(Zoom step, double ratio) {
    const int quarters = std::max(1, static_cast<int>(std::lround(ratio * Quarters)));
    if (step.num >= step.den) {
        // Whole device pixels: half a pixel rounds up, so a ratio of 1.5 shows 1 as 2 and 3 as 5.
        const int whole = (step.num * quarters + step.den * Quarters / 2) / (step.den * Quarters);
        return {std::max(1, whole), 1};
    }
    int num = step.num * quarters;
    int den = step.den * Quarters;
    const int common = std::gcd(num, den);
    return {num / common, den / common};
}

std::optional<Zoom> StepOfDeviceZoom(Zoom device, double ratio) {
    for (const Zoom step : StageZoomSteps) {
        if (DeviceZoom(step, ratio) == device) {
            return step;
        }
    }
    return std::nullopt;
}

Zoom NextZoomStep(Zoom step, int steps) {
    const auto now = std::find(StageZoomSteps.begin(), StageZoomSteps.end(), step);
    const long long at = now == StageZoomSteps.end() ? 2 : now - StageZoomSteps.begin();
    const long long next =
        std::clamp<long long>(at + steps, 0, static_cast<long long>(StageZoomSteps.size()) - 1);
    return StageZoomSteps[static_cast<std::size_t>(next)];
}

}  // namespace toval
