#include "DrawMasked.h"

namespace toval {

void DrawMasked(Surface& target, int x, int y, const Surface& sprite, const Surface& mask) {
    BitBltMasked(target, x, y, sprite, mask);
}

}  // namespace toval
