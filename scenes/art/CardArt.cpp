/*
 * Draws the card faces, suit icons, table overlays and shop tiles, and assembles them into card
 * designs. Look picks the palette and suit shape for a style, and the Draw functions paint with it
 * on a Painter. The Make functions for single pictures paint at once, while MakeCardDesign and
 * SharedCardSprites wrap the painting in Deferred sprites, so the size and name declared there
 * have to agree with what the painter later makes. Painting is in pixels with y down; a CardDesign
 * places its icons in units with y up.
 */
#include "scenes/art/CardArt.h"

#include <array>
#include <vector>

#include "scenes/art/ArtCommon.h"
#include "scenes/art/Portraits.h"
#include "scenes/art/SuitShapes.h"

namespace spider::art {
namespace {

constexpr float kW = kCardPixelWidth, kH = kCardPixelHeight;
constexpr float kCorner = 22;

struct DesignLook {
    Color black, red;  // suit and rank colours
    Color paperTop, paperBottom;
    Color rim;
    SuitShape shape;
};

// A style other than Modern gets the Classic look.
DesignLook Look(CardDesignStyle style) {
    if (style == CardDesignStyle::Modern)
        return {Hex(0x1B2D5E), Hex(0xC8102E), Hex(0xFFFFFF), Hex(0xEDF0F6), Hex(0x8E98AA), SuitShape::Modern};
    return {Hex(0x1A1A1F), Hex(0xD21F3C), Hex(0xFFFEF8), Hex(0xF3EEDF), Hex(0x9C9584), SuitShape::Classic};
}

bool IsRed(CardType suit) { return suit == CardType::Hearts || suit == CardType::Diamonds; }

// Draws from (0, 0) under the current transform, which lets DrawMiniCard reuse it at any place,
// angle and scale. The paper is inset 2 pixels more than the rim fill, leaving a 2-pixel rim.
void FaceShape(Painter& c, const DesignLook& look) {
    // A darker rim first: the face is drawn over felt, and the rim keeps its edge crisp there.
    c.RoundedRect(0.5f, 0.5f, kW - 1, kH - 1, kCorner);
    c.Fill(look.rim);
    c.RoundedRect(2.5f, 2.5f, kW - 5, kH - 5, kCorner - 2);
    c.Fill(Paint::Linear({0, 0}, {0, kH}, {{0, look.paperTop}, {1, look.paperBottom}}));
    // A faint light line inside the rim, like the bevel of a real card's edge.
    c.RoundedRect(4, 4, kW - 8, kH - 8, kCorner - 3.5f);
    c.Stroke(WithAlpha(Hex(0xFFFFFF), 0.7f), 1.5f);
}

Bitmap DrawFace(const DesignLook& look) {
    Painter c(kCardPixelWidth, kCardPixelHeight);
    FaceShape(c, look);
    Bitmap bm = c.ToBitmap();
    // Grain is added last, over rim and bevel too, because it works on the bitmap and not on the
    // Painter.
    AddGrain(bm, 0.008f, 17);
    return bm;
}

Bitmap DrawSuitIcon(const DesignLook& look, CardType suit, int px) {
    Painter c(px, px);
    float s = static_cast<float>(px);
    // At 94% of the icon's size the suit keeps a margin of about 3% on each side. DrawMiniCard
    // uses the same factor so its suits match.
    FillSuit(c, suit, s / 2, s / 2, s * 0.94f, IsRed(suit) ? look.red : look.black, look.shape);
    return c.ToBitmap();
}

Bitmap DrawLight() {
    // The glow is blurred at half size: it is soft anyway.
    Painter glow(kCardPixelWidth / 2, kCardPixelHeight / 2);
    // With this scale the shape can be given in full-size card coordinates on the half-size
    // canvas.
    glow.Scale(0.5f);
    glow.RoundedRect(6, 6, kW - 12, kH - 12, kCorner - 4);
    glow.Stroke(WithAlpha(Hex(0xFFC53D), 0.95f), 16);
    glow.Blur(6);
    Bitmap soft = glow.ToBitmap();
    Painter c(kCardPixelWidth, kCardPixelHeight);
    c.DrawBitmap(soft, 0, 0, kW, kH);
    // A second, fainter pass strengthens the glow without blurring again.
    c.DrawBitmap(soft, 0, 0, kW, kH, 0.6f);
    c.RoundedRect(4, 4, kW - 8, kH - 8, kCorner - 3);
    c.Stroke(Hex(0xF2B21B), 6);
    // The same path again with a thinner, paler stroke, giving the gold line a bright core.
    c.RoundedRect(4, 4, kW - 8, kH - 8, kCorner - 3);
    c.Stroke(Hex(0xFFF1B8), 2);
    // Cut to the card's outline, so the glow follows its rounded corners.
    EraseOutside(c, 0.5f, 0.5f, kW - 1, kH - 1, kCorner);
    return c.ToBitmap();
}

Bitmap DrawDarkPanel() {
    Painter c(kCardPixelWidth, kCardPixelHeight);
    // The same outline as the rim in FaceShape, so the shade covers a card exactly.
    c.RoundedRect(0.5f, 0.5f, kW - 1, kH - 1, kCorner);
    c.Fill(WithAlpha(Hex(0x0B1220), 0.42f));
    return c.ToBitmap();
}

void SlotOutline(Painter& c) {
    c.RoundedRect(5, 5, kW - 10, kH - 10, kCorner - 2);
    // The `true` keeps the path, so the stroke on the next line follows the same outline.
    c.Fill(WithAlpha(Hex(0xFFFFFF), 0.07f), true);
    c.Stroke(WithAlpha(Hex(0xFFFFFF), 0.45f), 4);
    c.RoundedRect(16, 16, kW - 32, kH - 32, kCorner - 8);
    c.Stroke(WithAlpha(Hex(0xFFFFFF), 0.14f), 2);
}

Bitmap DrawEmptyColumn() {
    Painter c(kCardPixelWidth, kCardPixelHeight);
    SlotOutline(c);
    return c.ToBitmap();
}

Bitmap DrawCompletedPile() {
    Painter c(kCardPixelWidth, kCardPixelHeight);
    SlotOutline(c);
    // The four suits in a diamond: the place where finished suits go.
    const std::array<std::pair<CardType, Vec2>, 4> marks{{{CardType::Spades, {kW / 2, kH / 2 - 62}},
                                                          {CardType::Hearts, {kW / 2 - 62, kH / 2}},
                                                          {CardType::Diamonds, {kW / 2 + 62, kH / 2}},
                                                          {CardType::Clubs, {kW / 2, kH / 2 + 62}}}};
    for (auto& [suit, p] : marks) {
        // AddSuitPath only lays down the outline; the fill after it gives all four marks the same
        // faint white instead of their suit colours.
        AddSuitPath(c, suit, p.x, p.y, 78);
        c.Fill(WithAlpha(Hex(0xFFFFFF), 0.32f));
    }
    return c.ToBitmap();
}

// A small card as the table shows it, for the design tiles of the shop. Drawn as shapes
// rather than from the design's bitmaps: crisper at this size, and much quicker.
void DrawMiniCard(Painter& c, CardDesignStyle style, const CardDesign& d, CardType suit, int value, float cx, float cy,
                  float scale, float degrees) {
    // Indexed by card value, with an unused entry at 0: 1 is the ace and 13 the king, so the value
    // must not exceed 13.
    static const char* kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    constexpr float ppu = kCardPixelsPerUnit;
    DesignLook look = Look(style);
    c.Save();
    // Moves the origin to the card's centre before turning and scaling, so the card turns about
    // its middle and later offsets are measured from there.
    c.Translate(cx, cy);
    c.Rotate(degrees * kPi / 180);
    c.Scale(scale);
    // A soft shadow under the card.
    c.RoundedRect(-kW / 2 + 6, -kH / 2 + 10, kW, kH, kCorner);
    c.Fill(WithAlpha(Hex(0x000000), 0.25f));
    // FaceShape draws from the top-left corner, so the origin moves there and then back to the
    // centre.
    c.Translate(-kW / 2, -kH / 2);
    FaceShape(c, look);
    c.Translate(kW / 2, kH / 2);
    Color ink = IsRed(suit) ? look.red : look.black;
    // Half a unit left of the centre and 0.95 above it, as negative y is up here.
    StampText(c, kRanks[value], 112, FontStyle::Bold, -0.5f * ppu, -0.95f * ppu, ink);
    FillSuit(c, suit, 0.52f * ppu, -0.95f * ppu, 0.4f * ppu * 0.94f, ink, look.shape);
    // Values 11 to 13 show a picture if the design has them; otherwise they get the large suit
    // like the other cards.
    if (d.HasFaceIcons && value > 10) {
        // The y is negated because the design counts upwards: -0.34 ends up 0.34 units below the
        // centre.
        c.Translate(d.FaceIconPosition.x * ppu, -d.FaceIconPosition.y * ppu);
        // Converts the picture's own pixels to card pixels, so it keeps its size in units though
        // its resolution differs from the card's.
        c.Scale(d.FaceIconScale.x * ppu / kFacePicturePixelsPerUnit,
                d.FaceIconScale.y * ppu / kFacePicturePixelsPerUnit);
        // The picture is painted from its top-left corner, so half its size is taken off to centre
        // it.
        c.Translate(-kFacePictureWidth / 2.0f, -kFacePictureHeight / 2.0f);
        PaintFacePicture(c, suit, value);
    } else {
        float size = d.CardMainIconScale.y * ppu * 0.94f;
        FillSuit(c, suit, d.CardMainIconPosition.x * ppu, -d.CardMainIconPosition.y * ppu, size, ink, look.shape);
    }
    c.Restore();
}

}  // namespace

std::string CardBackName(CardBackStyle style) {
    switch (style) {
        case CardBackStyle::BlueLattice: return "BlueLattice";
        case CardBackStyle::RedWeave: return "RedWeave";
        case CardBackStyle::SpiderWeb: return "SpiderWeb";
        case CardBackStyle::GoldDeco: return "GoldDeco";
    }
    // Reached only by a value that matches none of the cases.
    return "CardBack";
}

std::string CardDesignName(CardDesignStyle style) { return style == CardDesignStyle::Modern ? "Modern" : "Classic"; }

SpriteRef MakeCardFace(CardDesignStyle style) {
    return ToSprite("CardFace_" + CardDesignName(style), DrawFace(Look(style)), kCardPixelsPerUnit);
}

std::string SuitIconName(CardDesignStyle style, CardType suit) {
    static const char* kNames[] = {"Spades", "Clubs", "Hearts", "Diamonds"};
    // The order of the names must follow the numbering of CardType. The mask keeps the index
    // between 0 and 3.
    return "Suit_" + CardDesignName(style) + "_" + kNames[static_cast<int>(suit) & 3];
}

SpriteRef MakeSuitIcon(CardDesignStyle style, CardType suit) {
    return ToSprite(SuitIconName(style, suit), DrawSuitIcon(Look(style), suit, kSuitIconPixels), kSuitIconPixelsPerUnit);
}

SpriteRef MakeDesignShopIcon(CardDesignStyle style, const CardDesign& design) {
    // Two tilted cards per tile; the second is drawn later and so lies on top where they overlap.
    Painter c(kDesignShopIconPixels, kDesignShopIconPixels);
    if (style == CardDesignStyle::Classic) {
        DrawMiniCard(c, style, design, CardType::Spades, 1, 96, 134, 0.36f, -11);
        DrawMiniCard(c, style, design, CardType::Hearts, 13, 158, 128, 0.36f, 9);
    } else {
        DrawMiniCard(c, style, design, CardType::Diamonds, 7, 96, 134, 0.36f, -11);
        DrawMiniCard(c, style, design, CardType::Clubs, 12, 158, 128, 0.36f, 9);
    }
    // Using the pixel size as pixels per unit makes the tile one unit wide.
    return ToSprite("DesignShop_" + CardDesignName(style), c, kDesignShopIconPixels);
}

CardDesign MakeCardDesign(CardDesignStyle style) {
    DesignLook look = Look(style);
    CardDesign d;
    // Black comes first, then red.
    d.CardColors = {look.black, look.red};
    // Every picture is drawn when a card first shows it: a game of spades never draws hearts.
    for (CardType suit : {CardType::Spades, CardType::Clubs, CardType::Hearts, CardType::Diamonds})
        d.CardIcons.push_back(Deferred(SuitIconName(style, suit), kSuitIconPixels, kSuitIconPixels, kSuitIconPixelsPerUnit,
                                       [style, suit] { return MakeSuitIcon(style, suit); }));
    // The lambda takes the style by value, since it runs long after this function has returned.
    // The name is built the same way as in MakeCardFace.
    d.CardBackground = Deferred("CardFace_" + CardDesignName(style), kCardPixelWidth, kCardPixelHeight,
                                kCardPixelsPerUnit, [style] { return MakeCardFace(style); });
    d.CardFont = FontAsset{"Sans Bold", true};
    if (style == CardDesignStyle::Modern) {
        // Big bold suits in the lower part, clear of the rank strip at the top.
        d.CardMainIconPosition = {0, -0.36f, 0};
        d.CardMainIconScale = {1.3f, 1.3f, 1};
        d.HasFaceIcons = false;
    } else {
        d.CardMainIconPosition = {0, -0.34f, 0};
        d.CardMainIconScale = {1.05f, 1.05f, 1};
        d.HasFaceIcons = true;
        // The lists and the suits below run in parallel, so entry i of both must mean the same
        // suit.
        std::vector<SpriteRef>* lists[] = {&d.FaceIconsSpades, &d.FaceIconsClubs, &d.FaceIconsHearts,
                                           &d.FaceIconsDiamonds};
        const CardType suits[] = {CardType::Spades, CardType::Clubs, CardType::Hearts, CardType::Diamonds};
        // Pictures go in from king to jack, so a card's index is 13 - value: king 0, queen 1, jack
        // 2. Code that reads the lists depends on this order.
        for (size_t i = 0; i < 4; ++i)
            for (int value : {13, 12, 11})
                lists[i]->push_back(Deferred(FacePictureName(suits[i], value), kFacePictureWidth, kFacePictureHeight,
                                             kFacePicturePixelsPerUnit,
                                             [suit = suits[i], value] { return MakeFacePicture(suit, value); }));
        d.FaceIconPosition = {0, -0.34f, 0};
        d.FaceIconScale = {1, 1, 1};
    }
    return d;
}

// The set is built on the first call and shared from then on; callers get a reference to the same
// sprites.
const CardSprites& SharedCardSprites() {
    // Each drawn when first shown: a glow, an empty column or a finished set may never show.
    auto later = [](const char* name, Bitmap (*draw)()) {
        // The name is captured as a bare pointer, which works because the callers pass string
        // literals that live as long as the program.
        return Deferred(name, kCardPixelWidth, kCardPixelHeight, kCardPixelsPerUnit,
                        [name, draw] { return ToSprite(name, draw(), kCardPixelsPerUnit); });
    };
    // The entries fill CardSprites by position, so their order must follow its fields.
    static const CardSprites sprites{
        later("CardLight", DrawLight),
        later("CardDarkPanel", DrawDarkPanel),
        later("EmptyColumn", DrawEmptyColumn),
        later("CompletedPile", DrawCompletedPile),
    };
    return sprites;
}

}  // namespace spider::art
