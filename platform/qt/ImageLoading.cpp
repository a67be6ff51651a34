#include "ImageLoading.h"

#include <cstring>

namespace toval {

Surface SurfaceFromImage(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Surface surface(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        std::memcpy(surface.scanline(y), rgb.constScanLine(y), static_cast<std::size_t>(surface.bytesPerLine()));
    }
    return surface;
}

QImage ImageOfSurface(const Surface& surface) {
    return QImage(reinterpret_cast<const uchar*>(surface.scanline(0)), surface.areaWidth(), surface.areaHeight(),
                  surface.bytesPerLine(), QImage::Format_RGB32);
}

Surface LoadSpriteSurface(const QString& name) {
    return SurfaceFromImage(QImage(QStringLiteral(":/sprites/%1.png").arg(name)));
}

SpriteSet LoadSpriteSet() {
    SpriteSet s;
    s.picTile1 = LoadSpriteSurface("YellowTile");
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

}  // namespace toval
