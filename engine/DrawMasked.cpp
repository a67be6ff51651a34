#include "DrawMasked.h"

namespace toval {

void DrawMasked(Surface& target, int x, int y, const Surface& sprite, const Surface& mask) {
    // A room draws every tile and every piece of furniture, most of them far outside the part of
    // the picture the stage holds: those are passed over before any clipping.
    const Area held = target.rect();
    const long long margin = 2LL * Surface::Border;
    if (x - margin >= held.right || y - margin >= held.bottom ||
        x + static_cast<long long>(sprite.Width()) + margin <= held.left ||
        y + static_cast<long long>(sprite.Height()) + margin <= held.top) {
        return;
    }
    BitBltMasked(target, x, y, sprite, mask);
}

}  // namespace toval
