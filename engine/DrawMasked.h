#pragma once

#include "Surface.h"

namespace toval {

// Whether a sprite placed with its top-left corner at (x, y) can reach the part of the picture the
// target holds. A room draws every tile and every piece of furniture, most of them far outside that
// part: those are passed over here, inline, before any clipping.
inline bool MaskedDrawReaches(const Surface& target, long long x, long long y, const Surface& sprite) {
    const Area held = target.rect();
    const long long margin = 2LL * Surface::Border;
    return x - margin < held.right && y - margin < held.bottom && x + sprite.Width() + margin > held.left &&
           y + sprite.Height() + margin > held.top;
}

// Draws a sprite through its mask with its top-left corner at (x, y) of the target: the mask is ANDed
// in first, then the sprite ORed over it. Each copy is as large as its surface (the image and its
// frame); only the image carries pixels, so the frame leaves the target as it was. Where the mask is
// white the target keeps its colour; where it is black the target takes the sprite's colour.
inline void DrawMasked(Surface& target, int x, int y, const Surface& sprite, const Surface& mask) {
    if (MaskedDrawReaches(target, x, y, sprite)) {
        BitBltMasked(target, x, y, sprite, mask);
    }
}

}  // namespace toval
