/*
 * Restyles whichever face parts the caller supplies from one card design; a null part is skipped,
 * so a face with fewer parts works too.
 */
#include "game/CardFace.h"

#include "game/ThemePack.h"

namespace spider {

void DressCardFace(const CardFaceParts& face, const CardDesign& design, CardType type, CardColor color, int32_t value) {
    if (SpriteRenderer* icon = face.icon) {
        Transform& t = icon->transform();
        // Only values above 10 take a picture: a 10, or a jack in a design without pictures, gets
        // the suit icon.
        if (design.HasFaceIcons && value > 10) {
            t.SetLocalPosition(design.FaceIconPosition);
            t.SetLocalScale(design.FaceIconScale);
            icon->sprite = design.GetFaceIcon(type, value);
        } else {
            t.SetLocalPosition(design.CardMainIconPosition);
            t.SetLocalScale(design.CardMainIconScale);
            icon->sprite = design.GetCardIcon(type);
        }
    }
    if (WorldText* name = face.name) {
        design.CardFont.ApplyTo(*name);
        name->color = design.GetCardColor(color);
    }
    if (SpriteRenderer* bg = face.background) bg->sprite = design.CardBackground;
    if (SpriteRenderer* small = face.smallIcon) small->sprite = design.GetCardIcon(type);
}

}  // namespace spider
