#include "Host.h"

namespace toval {

namespace {

// The surface of no pixels, emptied at every use so that nothing is ever kept on it.
Surface& nowhere() {
    static Surface surface;
    surface = Surface();
    return surface;
}

}  // namespace

Surface& StageOf(Host& host) {
    Surface* stage = host.Stage();
    return stage != nullptr ? *stage : nowhere();
}

Surface& SnapshotOf(Host& host) {
    Surface* snapshot = host.Snapshot();
    return snapshot != nullptr ? *snapshot : nowhere();
}

}  // namespace toval
