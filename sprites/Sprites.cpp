/*
 * Loads the embedded pictures by name: SpritePath gives the resource path, QImage decodes the PNG
 * and SurfaceFromImage turns it into a surface. LoadSpriteSet and LoadTilePictures both go through
 * this path, and both take tile names from the TileOptions table.
 */
#include "Sprites.h"

#include <QImage>

#include "ImageLoading.h"

namespace toval {

QString SpritePath(const QString& name) {
    // The leading colon makes Qt look among the resources built into the program, not on disk, so
    // a name has to match its resource exactly, case included.
    return QStringLiteral(":/sprites/%1.png").arg(name);
}

Surface LoadSpriteSurface(const QString& name) {
    return SurfaceFromImage(QImage(SpritePath(name)));
}

SpriteSet LoadSpriteSet() {
    SpriteSet s;
    // The tile's name comes from the option table, while the other pictures are named here as
    // their fields are.
    s.picTile1 = LoadSpriteSurface(TileOptions[DefaultTileOption].picture);
    s.PicTile1Mask = LoadSpriteSurface("PicTile1Mask");
    s.picItemBox = LoadSpriteSurface("picItemBox");
    s.picItemBoxMask = LoadSpriteSurface("picItemBoxMask");
    s.picMountinDew = LoadSpriteSurface("picMountinDew");
    s.picMountinDewMask = LoadSpriteSurface("picMountinDewMask");
    s.picBodyUp = LoadSpriteSurface("picBodyUp");
    s.picBodyUpMask = LoadSpriteSurface("picBodyUpMask");
    s.picBodyLeft = LoadSpriteSurface("picBodyLeft");
    s.picBodyLeftMask = LoadSpriteSurface("picBodyLeftMask");
    s.picBodyRight = LoadSpriteSurface("picBodyRight");
    s.picBodyRightMask = LoadSpriteSurface("picBodyRightMask");
    s.picBodyDown = LoadSpriteSurface("picBodyDown");
    s.picBodyDownMask = LoadSpriteSurface("picBodyDownMask");
    s.picBodyUpDrink = LoadSpriteSurface("picBodyUpDrink");
    s.picBodyUpDrinkMask = LoadSpriteSurface("picBodyUpDrinkMask");
    s.picBodyLeftDrink = LoadSpriteSurface("picBodyLeftDrink");
    s.picBodyLeftDrinkMask = LoadSpriteSurface("picBodyLeftDrinkMask");
    s.picBodyDrinkRight = LoadSpriteSurface("picBodyDrinkRight");
    s.picBodyDrinkRightMask = LoadSpriteSurface("picBodyDrinkRightMask");
    s.picBodyDrinkDown = LoadSpriteSurface("picBodyDrinkDown");
    s.picBodyDrinkDownMask = LoadSpriteSurface("picBodyDrinkDownMask");
    return s;
}

std::vector<Surface> LoadTilePictures() {
    std::vector<Surface> tiles;
    for (const TileOption& option : TileOptions) {
        // Pushed in table order, so tiles[i] belongs to TileOptions[i].
        tiles.push_back(LoadSpriteSurface(option.picture));
    }
    return tiles;
}

}  // namespace toval
