#pragma once

#include "SpriteSet.h"
#include "Surface.h"

namespace toval {

// The sprite window Memory: every picture the room is drawn from, each as a surface. It is loaded
// once, on first use, and stays loaded and hidden for the life of the program; nothing shows it.
class SpriteMemory {
public:
    // Loads every picture of the program's resources, with the "YellowTile" floor tile in use.
    SpriteMemory();

    const SpriteSet& sprites() const { return sprites_; }

    // Sets the picture of the floor tile picTile1; the next room build draws its floor with it.
    void SetTilePicture(Surface picture);

private:
    SpriteSet sprites_;
};

}  // namespace toval
