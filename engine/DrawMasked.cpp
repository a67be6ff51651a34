#include "DrawMasked.h"

namespace toval {

void DrawMasked(Surface& target, int x, int y, const Surface& sprite, const Surface& mask) {
    if (mask.Width() == sprite.Width() && mask.Height() == sprite.Height()) {
        // One pass over whole rows gives the pixels of the two copies below.
        BitBltMasked(target, x, y, sprite.Width(), sprite.Height(), mask, sprite);
        return;
    }
    BitBlt(target, x, y, mask.Width(), mask.Height(), mask, 0, 0, RasterOp::SrcAnd);
    BitBlt(target, x, y, sprite.Width(), sprite.Height(), sprite, 0, 0, RasterOp::SrcPaint);
}

}  // namespace toval
