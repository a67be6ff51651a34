/*
 * Loads the whole sprite set on construction; later only picTile1 is replaced.
 */
#include "SpriteMemory.h"

#include <utility>

#include "Sprites.h"

namespace toval {

SpriteMemory::SpriteMemory() : sprites_(LoadSpriteSet()) {}

void SpriteMemory::SetTilePicture(Surface picture) {
    sprites_.picTile1 = std::move(picture);
}

}  // namespace toval
