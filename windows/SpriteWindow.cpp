/*
 * Holds a sprite set loaded on construction, whose picTile1 can be swapped afterwards.
 */
#include "SpriteWindow.h"

#include <utility>

#include "Sprites.h"

namespace toval {

SpriteWindow::SpriteWindow() : sprites_(LoadSpriteSet()) {}

void SpriteWindow::SetTilePicture(Surface picture) {
    sprites_.picTile1 = std::move(picture);
}

}  // namespace toval
