/*
 * Selects the character's body picture by direction and drinking state, stores its size in the
 * room, and paints or erases it at CharX, CharY. Erasing uses the size stored last, not the sprite
 * selected now, so a body must be erased before SetBodyMetrics records another one's size.
 */
#include "BodySprites.h"

#include "DrawMasked.h"

namespace toval {

std::optional<BodySprite> SelectBodySprite(const SpriteSet& sprites, int direction, bool drinking) {
    if (direction < FacingUp || direction > FacingRight) {
        return std::nullopt;
    }
    const BodySpriteRow& row = BodySpriteTable[static_cast<std::size_t>(direction - 1)];
    return drinking ? BodySprite{sprites.*row.drinking, sprites.*row.drinkingMask}
                    : BodySprite{sprites.*row.plain, sprites.*row.plainMask};
}

// Has no range check, unlike SelectBodySprite: the caller must pass 1 to 4.
const Surface& PlainBodySprite(const SpriteSet& sprites, int direction) {
    return sprites.*BodySpriteTable[static_cast<std::size_t>(direction - 1)].plain;
}

void SetBodyMetrics(Room& room, Host& host) {
    const int direction = room.Facing >= FacingUp && room.Facing <= FacingLeft ? room.Facing : FacingRight;
    // The dereference always finds a body, since the line above turns a Facing such as 0 or 7 into
    // 4.
    const BodySprite body = *SelectBodySprite(host.Sprites(), direction, room.IsDrinking != False);
    room.CharWidth = body.sprite.Width();
    room.CharHeight = body.sprite.Height();
}

void EraseCharacter(const Room& room, Host& host) {
    BitBlt(StageOf(host), room.CharX, room.CharY, room.CharWidth, room.CharHeight, SnapshotOf(host),
           room.CharX, room.CharY, RasterOp::SrcCopy);
}

void DrawBody(const Room& room, Host& host, int direction) {
    const std::optional<BodySprite> body =
        SelectBodySprite(host.Sprites(), direction, room.IsDrinking != False);
    if (body) {
        DrawMasked(StageOf(host), room.CharX, room.CharY, body->sprite, body->mask);
    }
}

}  // namespace toval
