// The theme catalogue, its lookups, the generated art and the painter under it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/ThemePack.h"
#include "platform/log.h"
#include "platform/painter.h"
#include "platform/sprite_renderer.h"
#include "scenes/ThemeCatalogue.h"
#include "scenes/art/AnimatedBackground.h"
#include "scenes/art/CardArt.h"
#include "scenes/art/TableArt.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// A single white pixel is enough here, because the lookup tests tell sprites apart by name.
SpriteRef Named(const std::string& name) { return MakeSprite(name, MakeTexture(1, 1, {255, 255, 255, 255})); }

// The same name goes into both the in-game sprite and the card background, as card backs are read
// from the first and card designs from the second.
ThemeInfo Info(ThemeType type, int32_t id, const std::string& sprite) {
    ThemeInfo t;
    t.Type = type;
    t.Id = id;
    t.InGameSprite = Named(sprite);
    t.CardDesignInfo.CardBackground = Named(sprite);
    return t;
}

// Four bytes per pixel, rows one after another, alpha last. In a bitmap 20 wide, pixel (15, 5) has
// its alpha at (5 * 20 + 15) * 4 + 3 = 463. The coordinates are not checked, so they must lie
// inside the bitmap.
uint8_t AlphaAt(const Bitmap& b, int x, int y) {
    return b.Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(b.width) + static_cast<size_t>(x)) * 4 + 3];
}

// Looks at the alpha bytes alone, and answers false for an empty bitmap. Asking for the pixels
// makes a texture draw itself if it has not done so yet.
bool AnyVisible(const Bitmap& b) {
    for (size_t i = 3; i < b.Pixels().size(); i += 4)
        if (b.Pixels()[i] > 0) return true;
    return false;
}

// Relative luminance and contrast ratio, as used for text legibility.
float Luminance(Color c) {
    // Undoes the sRGB curve, since the weights below apply to linear light. The weights add up to
    // 1, so white gives 1 and black 0.
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
// The order of the two colours does not matter. Equal colours give 1, and black on white gives
// 1.05 / 0.05 = 21, the highest value.
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// --- Lookups -------------------------------------------------------------------------

class ThemePackLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // Id 1 appears twice and id 2 is left out, so the lookups meet both a duplicate and a gap.
        pack.CardBackThemes = {Info(ThemeType::Card_Back, 0, "back0"), Info(ThemeType::Card_Back, 1, "back1"),
                               Info(ThemeType::Card_Back, 1, "back1-later"), Info(ThemeType::Card_Back, 3, "back3")};
        pack.CardDesignThemes = {Info(ThemeType::Card_Design, 0, "design0"),
                                 Info(ThemeType::Card_Design, 1, "design1")};
        // The animated kind sits in the background list beside the plain pictures, as it does in
        // the real catalogue.
        pack.BackgroundThemes = {Info(ThemeType::Background, 0, "bg0"), Info(ThemeType::Dynamic_BG, 1, "bg1")};
    }
    ThemePack pack;
};

TEST_F(ThemePackLookup, CardBackByIdFallsBackToFirstEntry) {
    struct Case {
        int32_t id;
        const char* expected;
    };
    const Case cases[] = {{0, "back0"}, {1, "back1"}, /* the earlier of two equal ids */
                          {3, "back3"}, {2, "back0"}, {99, "back0"}, {-1, "back0"}, {INT32_MAX, "back0"}};
    // The null check comes first because the name is read through the sprite on the next line.
    for (const Case& c : cases) {
        SpriteRef s = pack.GetCardBack(c.id);
        ASSERT_TRUE(s) << c.id;
        EXPECT_EQ(s->name, c.expected) << "id " << c.id;
    }
}

// Unknown and negative ids give the first design, so a stored id that no longer exists still leads
// to a card that can be drawn.
TEST_F(ThemePackLookup, CardDesignByIdFallsBackToFirstEntry) {
    struct Case {
        int32_t id;
        const char* expected;
    };
    const Case cases[] = {{0, "design0"}, {1, "design1"}, {7, "design0"}, {99, "design0"}, {-5, "design0"}};
    for (const Case& c : cases) EXPECT_EQ(pack.GetCardDesign(c.id).CardBackground->name, c.expected) << "id " << c.id;
}

// Compares addresses, so the method must hand out the pack's own list and not a copy. Dynamic_BG
// gives the card designs, like an unknown kind does; to reach the animated background, ask for
// Background.
TEST_F(ThemePackLookup, GetThemeGivesTheListOfAKind) {
    EXPECT_EQ(&pack.GetTheme(ThemeType::Background), &pack.BackgroundThemes);
    EXPECT_EQ(&pack.GetTheme(ThemeType::Card_Back), &pack.CardBackThemes);
    EXPECT_EQ(&pack.GetTheme(ThemeType::Card_Design), &pack.CardDesignThemes);
    EXPECT_EQ(&pack.GetTheme(ThemeType::Dynamic_BG), &pack.CardDesignThemes);
    EXPECT_EQ(&pack.GetTheme(static_cast<ThemeType>(42)), &pack.CardDesignThemes);
}

// The argument is a position in the list, not an id. Position 1 is found without a message, while
// 99 and -1 both fall back to the first entry and log one line each, the first naming the number
// asked for.
TEST_F(ThemePackLookup, BackgroundByPositionNeverReadsPastTheList) {
    std::vector<std::string> lines;
    Debug::SetListener([&](LogType, std::string_view m) { lines.emplace_back(m); });
    EXPECT_EQ(pack.GetBackground(1)->InGameSprite->name, "bg1");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(pack.GetBackground(99)->InGameSprite->name, "bg0");
    EXPECT_EQ(pack.GetBackground(-1)->InGameSprite->name, "bg0");
    // Removed before the assertions below, since a failing ASSERT would leave the test with the
    // listener still pointing at the local vector.
    Debug::SetListener(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("99"), std::string::npos);
}

// With no first entry to fall back to, the answers are an empty sprite, a design without icons and
// a null pointer, so callers must be ready for each of these.
TEST(ThemePackEmpty, LookupsInAnEmptyCatalogueAnswerNothingRatherThanCrash) {
    ThemePack empty;
    EXPECT_FALSE(empty.GetCardBack(0));
    EXPECT_TRUE(empty.GetCardDesign(3).CardIcons.empty());
    EXPECT_EQ(empty.GetBackground(0), nullptr);
}

class FaceIconLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // The suit icons are stored in the order spades, clubs, hearts, diamonds. Each picture
        // list runs King, Queen, Jack, the reverse of the card values.
        for (const char* suit : {"S", "C", "H", "D"}) design.CardIcons.push_back(Named(std::string("icon") + suit));
        for (auto [list, suit] : {std::pair{&design.FaceIconsSpades, "S"},
                                  {&design.FaceIconsClubs, "C"},
                                  {&design.FaceIconsHearts, "H"},
                                  {&design.FaceIconsDiamonds, "D"}})
            for (const char* rank : {"K", "Q", "J"}) list->push_back(Named(std::string(rank) + suit));
        design.HasFaceIcons = true;
    }
    CardDesign design;
};

// The position in a suit's list is 13 minus the value: the King, 13, is at 0, the Queen at 1 and
// the Jack at 2. Storing the pictures in rising order would swap King and Jack.
TEST_F(FaceIconLookup, FacePicturesAreKingFirstPerSuit) {
    struct Case {
        CardType suit;
        int value;
        const char* expected;
    };
    const Case cases[] = {{CardType::Hearts, 12, "QH"},
                          {CardType::Diamonds, 13, "KD"},
                          {CardType::Spades, 11, "JS"},
                          {CardType::Clubs, 13, "KC"},
                          {CardType::Clubs, 11, "JC"},
                          // Any other suit value reads the diamonds.
                          {static_cast<CardType>(7), 12, "QD"}};
    for (const Case& c : cases)
        EXPECT_EQ(design.GetFaceIcon(c.suit, c.value)->name, c.expected) << static_cast<int>(c.suit) << " " << c.value;
}

// Only 11, 12 and 13 have pictures. The ace, the number cards and values that are no card at all
// fall back to the suit icon, so a bad value never becomes a list position.
TEST_F(FaceIconLookup, ValuesThatAreNoFaceCardShowTheSuitIcon) {
    for (int value : {0, 1, 10, 14, 99, -3})
        EXPECT_EQ(design.GetFaceIcon(CardType::Hearts, value)->name, "iconH") << value;
}

TEST_F(FaceIconLookup, ADesignShortOfPicturesShowsTheSuitIcon) {
    // With one picture left, the King at position 0 is still found, while the Queen's position 1
    // lies past the end and gives the suit icon. Once the icons are gone too, the answer is an
    // empty sprite.
    design.FaceIconsClubs.resize(1);  // the King only
    EXPECT_EQ(design.GetFaceIcon(CardType::Clubs, 13)->name, "KC");
    EXPECT_EQ(design.GetFaceIcon(CardType::Clubs, 12)->name, "iconC");
    design.CardIcons.clear();
    EXPECT_FALSE(design.GetFaceIcon(CardType::Clubs, 11));
    // The fixture never fills CardColors, and red then comes back as black.
    EXPECT_EQ(design.GetCardColor(CardColor::Red), Color::black());
}

// --- The catalogue -------------------------------------------------------------------

TEST(ThemeCatalogue, DrawsAPictureOnlyWhenItIsFirstShown) {
    // Builds a pack of its own instead of using the shared default one, whose pictures other tests
    // in the same run may already have drawn.
    const ThemePack pack = BuildThemePack();
    std::vector<Texture> all;
    for (auto* list : {&pack.BackgroundThemes, &pack.CardBackThemes, &pack.CardDesignThemes})
        for (const ThemeInfo& t : *list) {
            // Either sprite may be missing from an entry, so both are checked before their texture
            // is taken.
            for (const SpriteRef& s : {t.InGameSprite, t.ShopIcon})
                if (s) all.push_back(s->texture);
            const CardDesign& d = t.CardDesignInfo;
            for (const SpriteRef& s : d.CardIcons) all.push_back(s->texture);
            for (auto* faces : {&d.FaceIconsSpades, &d.FaceIconsClubs, &d.FaceIconsHearts, &d.FaceIconsDiamonds})
                for (const SpriteRef& s : *faces) all.push_back(s->texture);
            if (d.CardBackground) all.push_back(d.CardBackground->texture);
        }
    // Guards the loops below: with few or no textures collected, "none is drawn" would hold
    // without proving anything.
    ASSERT_GT(all.size(), 30u);
    for (const Texture& t : all) EXPECT_FALSE(t->Drawn());
    // The chosen table drawn; its shop tile, the other tables and the cards still wait.
    const Texture& table = pack.BackgroundThemes[0].InGameSprite->texture;
    // Reading the pixels is what sets off the drawing. Drawn() merely reports, so the count that
    // follows does not change what it counts.
    EXPECT_TRUE(AnyVisible(*table));
    size_t drawn = 0;
    for (const Texture& t : all) drawn += t->Drawn() ? 1 : 0;
    EXPECT_EQ(drawn, 1u);
    EXPECT_TRUE(table->Drawn());
}

// Players' choices are looked up by id in some places and by position in others, so the two must
// agree. Adding an entry in the middle of a list means renumbering those after it, and the
// animated background has to stay last.
TEST(ThemeCatalogue, EveryIdIsItsPositionAndKindsMatchTheirLists) {
    const ThemePack& pack = DefaultThemePack();
    ASSERT_GE(pack.BackgroundThemes.size(), 4u);  // three pictures at least, then the animated one
    ASSERT_GE(pack.CardBackThemes.size(), 4u);
    ASSERT_GE(pack.CardDesignThemes.size(), 2u);
    for (ThemeType kind : {ThemeType::Background, ThemeType::Card_Back, ThemeType::Card_Design}) {
        const auto& list = pack.GetTheme(kind);
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].Id, static_cast<int32_t>(i)) << "kind " << static_cast<int>(kind);
            // An ASSERT, because the next line reads through the icon.
            ASSERT_TRUE(list[i].ShopIcon) << "kind " << static_cast<int>(kind) << " entry " << i;
            EXPECT_TRUE(AnyVisible(*list[i].ShopIcon->texture));
            if (kind == ThemeType::Background) {
                bool last = i + 1 == list.size();
                EXPECT_EQ(list[i].Type, last ? ThemeType::Dynamic_BG : ThemeType::Background) << i;
                // Dynamic_BG is the function that builds the moving background. It must be set on
                // the last entry and empty on the plain pictures.
                EXPECT_EQ(static_cast<bool>(list[i].Dynamic_BG), last) << i;
            } else {
                EXPECT_EQ(list[i].Type, kind) << i;
            }
        }
    }
    // The catalogue's own ids look up their own entries.
    for (const ThemeInfo& t : pack.CardBackThemes) EXPECT_EQ(pack.GetCardBack(t.Id), t.InGameSprite);
    // Compares addresses: the lookup must return the design inside the catalogue, not a copy or
    // the fallback entry.
    for (const ThemeInfo& t : pack.CardDesignThemes) EXPECT_EQ(&pack.GetCardDesign(t.Id), &t.CardDesignInfo);
    EXPECT_EQ(pack.GetCardBack(99), pack.CardBackThemes[0].InGameSprite);
}

TEST(ThemeCatalogue, SpritesHaveTheAgreedSizes) {
    const ThemePack& pack = DefaultThemePack();
    const art::CardSprites& shared = art::SharedCardSprites();
    // One row per sprite: its expected size in pixels and its pixels per unit, which together fix
    // how large it appears in the scene.
    struct Expect {
        SpriteRef sprite;
        int w, h;
        float ppu;
    };
    std::vector<Expect> all;
    for (SpriteRef s : {shared.light, shared.darkPanel, shared.emptyColumn, shared.completedPile})
        all.push_back({s, art::kCardPixelWidth, art::kCardPixelHeight, art::kCardPixelsPerUnit});
    for (const ThemeInfo& t : pack.CardBackThemes)
        all.push_back({t.InGameSprite, art::kCardPixelWidth, art::kCardPixelHeight, art::kCardPixelsPerUnit});
    // The animated entry is in this list as well, so it too needs a still picture of full table
    // size.
    for (const ThemeInfo& t : pack.BackgroundThemes)
        all.push_back({t.InGameSprite, art::kTablePixelWidth, art::kTablePixelHeight, art::kTablePixelsPerUnit});
    for (const ThemeInfo& t : pack.CardDesignThemes) {
        const CardDesign& d = t.CardDesignInfo;
        all.push_back({d.CardBackground, art::kCardPixelWidth, art::kCardPixelHeight, art::kCardPixelsPerUnit});
        for (SpriteRef s : d.CardIcons)
            all.push_back({s, art::kSuitIconPixels, art::kSuitIconPixels, art::kSuitIconPixelsPerUnit});
        for (const auto* list : {&d.FaceIconsSpades, &d.FaceIconsClubs, &d.FaceIconsHearts, &d.FaceIconsDiamonds})
            for (SpriteRef s : *list)
                all.push_back({s, art::kFacePictureWidth, art::kFacePictureHeight, art::kFacePicturePixelsPerUnit});
    }
    all.push_back({art::SpiderEmblem(), 512, 512, 100});
    for (const Expect& e : all) {
        // Stops at a missing sprite or texture, since the lines below read both. A design short of
        // a picture is caught elsewhere; here only the entries present are measured.
        ASSERT_TRUE(e.sprite && e.sprite->texture);
        const Bitmap& b = *e.sprite->texture;
        EXPECT_EQ(b.width, e.w) << e.sprite->name;
        EXPECT_EQ(b.height, e.h) << e.sprite->name;
        // The buffer must hold exactly four bytes per pixel, as AlphaAt and AnyVisible rely on
        // that layout.
        EXPECT_EQ(b.Pixels().size(), static_cast<size_t>(b.width) * static_cast<size_t>(b.height) * 4) << e.sprite->name;
        EXPECT_FLOAT_EQ(e.sprite->pixelsPerUnit, e.ppu) << e.sprite->name;
        EXPECT_TRUE(AnyVisible(b)) << e.sprite->name << " is fully transparent";
    }
    // A card is 1.8 × 2.52 units.
    EXPECT_FLOAT_EQ(shared.light->pixelWidth() / shared.light->pixelsPerUnit, 1.8f);
    EXPECT_FLOAT_EQ(shared.light->pixelHeight() / shared.light->pixelsPerUnit, 2.52f);
}

TEST(ThemeCatalogue, CardSpritesAreOpaqueOrClearWhereTheyShouldBe) {
    const ThemePack& pack = DefaultThemePack();
    const art::CardSprites& shared = art::SharedCardSprites();
    const int cx = art::kCardPixelWidth / 2, cy = art::kCardPixelHeight / 2;
    for (const ThemeInfo& t : pack.CardBackThemes) {
        // The centre must be opaque so that a face-down card hides what lies under it, and the
        // corner pixel must be clear because the rounded edge cuts it away.
        EXPECT_EQ(AlphaAt(*t.InGameSprite->texture, cx, cy), 255) << t.InGameSprite->name;
        EXPECT_EQ(AlphaAt(*t.InGameSprite->texture, 0, 0), 0) << "rounded corner of " << t.InGameSprite->name;
    }
    for (const ThemeInfo& t : pack.CardDesignThemes)
        EXPECT_EQ(AlphaAt(*t.CardDesignInfo.CardBackground->texture, cx, cy), 255);
    EXPECT_EQ(AlphaAt(*shared.light->texture, cx, cy), 0) << "the highlight frame must leave the card visible";
    // Six pixels in from the left edge at half height lies on the frame itself, which must be
    // nearly solid while the centre stays empty.
    EXPECT_GT(AlphaAt(*shared.light->texture, 6, cy), 200);
    uint8_t dark = AlphaAt(*shared.darkPanel->texture, cx, cy);
    // Bounds on both sides: below 60 the overlay would hardly darken the card, and from 200 up it
    // would nearly hide it.
    EXPECT_GT(dark, 60);
    EXPECT_LT(dark, 200) << "the dark overlay must let the card show through";
}

TEST(ThemeCatalogue, RanksReadAndRedAndBlackStandApart) {
    for (const ThemeInfo& t : DefaultThemePack().CardDesignThemes) {
        const CardDesign& d = t.CardDesignInfo;
        ASSERT_EQ(d.CardColors.size(), 2u);
        ASSERT_EQ(d.CardIcons.size(), 4u);
        const Bitmap& face = *d.CardBackground->texture;
        // Byte position of a sample pixel in column 60, a fifth of the height down; its colour
        // stands for the paper the rank is printed on.
        size_t i = (static_cast<size_t>(face.height / 5) * static_cast<size_t>(face.width) + 60) * 4;
        Color paper{face.Pixels()[i] / 255.0f, face.Pixels()[i + 1] / 255.0f, face.Pixels()[i + 2] / 255.0f};
        Color black = d.GetCardColor(CardColor::Black), red = d.GetCardColor(CardColor::Red);
        // Contrast runs from 1 to 21. The limits of 7 for black and 4.5 for red are the WCAG
        // enhanced and minimum levels for normal text.
        EXPECT_GE(Contrast(black, paper), 7.0f) << "black rank on the face";
        EXPECT_GE(Contrast(red, paper), 4.5f) << "red rank on the face";
        // Legible on paper is not enough, as two dark inks could both pass. Red must have clearly
        // more red than the black ink has, and more red than blue of its own.
        EXPECT_GT(red.r - black.r, 0.4f) << "red and black must not be confused";
        EXPECT_GT(red.r - red.b, 0.4f);
        if (d.HasFaceIcons) {
            // Three pictures per suit, as the lookup counts back from the King and a shorter list
            // would show a suit icon in place of a picture.
            for (const auto* list : {&d.FaceIconsSpades, &d.FaceIconsClubs, &d.FaceIconsHearts, &d.FaceIconsDiamonds})
                EXPECT_EQ(list->size(), 3u);
        }
    }
}

TEST(ThemeCatalogue, MainIconStaysClearOfTheRankStripAndInsideTheCard) {
    // The rank strip: text centred at y 0.95, 0.55 high; the small icon centred at 0.95 at
    // 0.4 of a unit. The card spans ±0.9 by ±1.26.
    const float stripBottom = 0.95f - 0.55f / 2;
    // stripBottom works out as 0.95 - 0.275 = 0.675, so the top edge of a main icon or face
    // picture must stay under that height.
    for (const ThemeInfo& t : DefaultThemePack().CardDesignThemes) {
        const CardDesign& d = t.CardDesignInfo;
        struct Placed {
            SpriteRef sprite;
            Vec3 pos, scale;
        };
        // One suit icon and one face picture stand for the rest of a design, which share the same
        // size, position and scale.
        std::vector<Placed> placed{{d.CardIcons[0], d.CardMainIconPosition, d.CardMainIconScale}};
        if (d.HasFaceIcons) placed.push_back({d.FaceIconsHearts[0], d.FaceIconPosition, d.FaceIconScale});
        for (const Placed& p : placed) {
            // Half the width in units: pixels over pixels per unit, times the scale, halved. The
            // height goes the same way, so the checks compare edges and not centres.
            float hw = p.sprite->pixelWidth() / p.sprite->pixelsPerUnit * p.scale.x / 2;
            float hh = p.sprite->pixelHeight() / p.sprite->pixelsPerUnit * p.scale.y / 2;
            EXPECT_LT(p.pos.y + hh, stripBottom) << p.sprite->name;
            EXPECT_GT(p.pos.y - hh, -1.26f) << p.sprite->name;
            // The distance from the middle is added to the half width, so an icon placed
            // off-centre is measured on the side nearer the card's edge.
            EXPECT_LT(std::fabs(p.pos.x) + hw, 0.9f) << p.sprite->name;
        }
    }
}

// --- The animated background ---------------------------------------------------------

class ArtSceneTest : public testing::EngineTest {};

TEST_F(ArtSceneTest, EveryDesignDrawsItsRankInItsFont) {
    WorldText* text = nullptr;
    BuildScene([&](Scene&) { text = GameObject::Create("Rank")->AddComponent<WorldText>(); });
    for (const ThemeInfo& t : DefaultThemePack().CardDesignThemes) {
        // Set to the opposite first, so an ApplyTo that changes nothing would fail the check.
        text->style.bold = !t.CardDesignInfo.CardFont.bold;
        t.CardDesignInfo.CardFont.ApplyTo(*text);
        EXPECT_EQ(text->style.bold, t.CardDesignInfo.CardFont.bold);
    }
    // Covers the way back: a plain font must clear a bold flag that an earlier font or setting
    // left on.
    FontAsset{"Sans", false}.ApplyTo(*text);
    EXPECT_FALSE(text->style.bold);
}

using AnimatedBackgroundTest = ArtSceneTest;

TEST_F(AnimatedBackgroundTest, MotesDriftUpwardsAndStayInTheirArea) {
    const ThemeInfo& animated = DefaultThemePack().BackgroundThemes.back();
    ASSERT_EQ(animated.Type, ThemeType::Dynamic_BG);
    GameObject* holder = nullptr;
    GameObject* built = nullptr;
    BuildScene([&](Scene&) {
        holder = GameObject::Create("ThemeHolder");
        // The catalogue entry builds its own object under the parent it is given; the holder must
        // end up with exactly that one child.
        built = animated.Dynamic_BG(&holder->transform());
    });
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(holder->transform().childCount(), 1);
    EXPECT_EQ(built->transform().parent(), &holder->transform());
    auto* anim = built->GetComponent<art::AnimatedBackground>();
    ASSERT_NE(anim, nullptr);
    // Without motes the loops below would pass with nothing to check.
    ASSERT_FALSE(anim->motes.empty());
    ASSERT_FALSE(anim->rays.empty());
    std::vector<float> before;
    for (auto& m : anim->motes) before.push_back(m.object->transform().localPosition().y);
    StepSeconds(1.0);
    // Asks for more than half and not the whole number, because a mote that leaves the top and
    // starts again further down would count as not having risen.
    int risen = 0;
    for (size_t i = 0; i < anim->motes.size(); ++i)
        if (anim->motes[i].object->transform().localPosition().y > before[i]) ++risen;
    EXPECT_GT(risen, static_cast<int>(anim->motes.size()) / 2);
    // Long enough for every mote to leave the top at least once.
    StepSeconds(150.0);
    for (auto& m : anim->motes) {
        Vec3 p = m.object->transform().localPosition();
        // The margin of 0.6 lets a mote go a little past the edge before it is brought back. A
        // larger excess after this long a run would mean motes drift away for good.
        EXPECT_LE(std::fabs(p.y), anim->halfExtent.y + 0.6f);
        EXPECT_LE(std::fabs(p.x), anim->halfExtent.x + 0.6f);
        // Even at its faintest a mote keeps some alpha, and the value must not go past full.
        EXPECT_GT(m.renderer->color.a, 0.0f);
        EXPECT_LE(m.renderer->color.a, 1.0f);
    }
}

TEST_F(AnimatedBackgroundTest, DestroyingOneCopyLeavesAnotherRunning) {
    const ThemeInfo& animated = DefaultThemePack().BackgroundThemes.back();
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    BuildScene([&](Scene&) {
        // Both copies come from the same catalogue entry and have no parent, so the builder has to
        // accept null.
        a = animated.Dynamic_BG(nullptr);
        b = animated.Dynamic_BG(nullptr);
    });
    Destroy(a);
    // Lets the destruction complete before the other copy is looked at; any state the two shared
    // would be gone by now.
    Step(2);
    auto* anim = b->GetComponent<art::AnimatedBackground>();
    ASSERT_NE(anim, nullptr);
    Vec3 p0 = anim->motes[0].object->transform().localPosition();
    // Thirty steps are enough for the first mote to move visibly from p0 if the remaining copy is
    // still being updated.
    Step(30);
    EXPECT_NE(anim->motes[0].object->transform().localPosition(), p0);
}

// --- The painter ---------------------------------------------------------------------

TEST(Painter, BitmapIsStraightRgbaNotPremultiplied) {
    // Eight pixels of four bytes make the 32 bytes checked below. The left half is red at half
    // alpha, the right half an opaque colour.
    Painter p(4, 2);
    p.Rectangle(0, 0, 2, 2);
    p.Fill(Color{1, 0, 0, 0.5f});
    p.Rectangle(2, 0, 2, 2);
    p.Fill(Color{0.2f, 0.4f, 1.0f, 1});
    Bitmap b = p.ToBitmap();
    ASSERT_EQ(b.Pixels().size(), 32u);
    // With premultiplied pixels this byte would be about 128; straight colour keeps the full 255
    // and puts the half in the alpha byte alone.
    EXPECT_EQ(b.Pixels()[0], 255);
    EXPECT_EQ(b.Pixels()[1], 0);
    EXPECT_NEAR(b.Pixels()[3], 128, 1);
    // Byte 8 starts the third pixel, the first of the right half: 0.2 * 255 = 51 and 0.4 * 255 =
    // 102. The tolerance of 1 allows for rounding inside the painter.
    EXPECT_NEAR(b.Pixels()[8], 51, 1);
    EXPECT_NEAR(b.Pixels()[9], 102, 1);
    EXPECT_EQ(b.Pixels()[10], 255);
    EXPECT_EQ(b.Pixels()[11], 255);
}

TEST(Painter, TransformsAndClipsPlaceWhatIsDrawn) {
    Painter p(20, 20);
    p.Save();
    // Moves the origin to the middle, so the rectangle drawn at (0, 0) covers 10 to 20 on both
    // axes. The y axis points down.
    p.Translate(10, 10);
    p.Rectangle(0, 0, 10, 10);  // the bottom-right quarter
    p.Fill(Color::white());
    p.Restore();
    // The restore before this has undone the translation, so the clip rectangle is measured from
    // the corner again. A shift still in force would put the strip at x 10 to 15 and leave pixel
    // (2, 2) empty.
    p.Save();
    p.Rectangle(0, 0, 5, 20);
    p.Clip();
    p.PaintAll(Color::black());  // only the left strip
    p.Restore();
    Bitmap b = p.ToBitmap();
    EXPECT_EQ(AlphaAt(b, 15, 15), 255);
    EXPECT_EQ(AlphaAt(b, 15, 5), 0);
    EXPECT_EQ(AlphaAt(b, 2, 2), 255);
    // Column 7 lies outside the strip of columns 0 to 4, so PaintAll must have respected the clip.
    EXPECT_EQ(AlphaAt(b, 7, 2), 0);
    // Clear must bring back full transparency, not a solid background colour.
    p.Clear();
    EXPECT_FALSE(AnyVisible(p.ToBitmap()));
}

TEST(Painter, GradientsRunFromStopToStop) {
    Painter p(100, 1);
    p.Rectangle(0, 0, 100, 1);
    // The colour grows by about 2.55 per pixel, so the first pixel is near 1, the one at 50 near
    // 129 and the last near 254; the limits leave room for differences in sampling.
    p.Fill(Paint::Linear({0, 0}, {100, 0}, {{0, Color{0, 0, 0, 1}}, {1, Color{1, 1, 1, 1}}}));
    Bitmap b = p.ToBitmap();
    EXPECT_LT(b.Pixels()[0], 8);
    EXPECT_NEAR(b.Pixels()[50 * 4], 128, 6);
    EXPECT_GT(b.Pixels()[99 * 4], 247);
}

TEST(Painter, BlurSpreadsASpotWithoutLosingItsInk) {
    Painter p(41, 41);
    // The spot covers 18 to 22 on both axes and has 18 empty pixels on each side, so the blur can
    // spread without much of it falling off the edge.
    p.Rectangle(18, 18, 5, 5);
    p.Fill(Color::white());
    // Adds up the alpha bytes, the measure of how much ink there is: a blur should move it about,
    // not add or remove it.
    auto total = [](const Bitmap& b) {
        double sum = 0;
        for (size_t i = 3; i < b.Pixels().size(); i += 4) sum += b.Pixels()[i];
        return sum;
    };
    double before = total(p.ToBitmap());
    p.Blur(8);
    Bitmap after = p.ToBitmap();
    EXPECT_LT(AlphaAt(after, 20, 20), 255);
    // Row 27 is five pixels below the spot's last row and was empty before, so alpha here shows
    // that the blur reached outwards.
    EXPECT_GT(AlphaAt(after, 20, 27), 0);
    EXPECT_NEAR(total(after), before, before * 0.05);
}

TEST(Painter, SavePngWritesAFileAndRefusesAnEmptyBitmap) {
    // The process id in the name keeps test runs at the same time from writing the same file.
    auto path = std::filesystem::temp_directory_path() / ("spider-art-" + std::to_string(::getpid()) + ".png");
    Painter p(8, 8);
    p.Circle(4, 4, 3);
    p.Fill(Color::white());
    ASSERT_TRUE(SavePng(p.ToBitmap(), path.string()));
    // A PNG starts with a signature of eight bytes, so a larger file holds more than its header
    // mark.
    EXPECT_GT(std::filesystem::file_size(path), 8u);
    std::filesystem::remove(path);
    // The file has just been removed, so this call starts without one and must report failure for
    // a bitmap with no pixels.
    EXPECT_FALSE(SavePng(Bitmap{}, path.string()));
}

}  // namespace
}  // namespace spider
