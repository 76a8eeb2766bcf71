/*
 * Finds theme artwork in the catalogue lists and supplies a fallback when a stored choice or a
 * design's pictures fall short. Card backs and designs are found by Id, backgrounds by position,
 * and a miss falls back to the first entry. Within a design, suit icons, colours and face pictures
 * go through the bounds-checked At. ChoicesOutsideCatalogue applies the same lookups only to
 * report misses.
 */
#include "game/ThemePack.h"

#include <string>

#include "platform/log.h"
#include "platform/sprite_renderer.h"

namespace spider {
namespace {

// The signed 64-bit index lets negative values be refused before the cast to size_t. The pointer
// is good only until the list changes.
template <typename T>
const T* At(const std::vector<T>& list, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

// The first match wins; an unknown id gets the first entry, and null comes back only for an empty
// list.
const ThemeInfo* FindById(const std::vector<ThemeInfo>& list, int32_t id) {
    for (const ThemeInfo& t : list)
        if (t.Id == id) return &t;
    return list.empty() ? nullptr : &list.front();
}

}  // namespace

void FontAsset::ApplyTo(WorldText& text) const { text.style.bold = bold; }

SpriteRef CardDesign::GetCardIcon(CardType cardType) const {
    const SpriteRef* icon = At(CardIcons, static_cast<int64_t>(cardType));
    return icon ? *icon : nullptr;
}

Color CardDesign::GetCardColor(CardColor cardColor) const {
    const Color* c = At(CardColors, static_cast<int64_t>(cardColor));
    return c ? *c : Color::black();
}

SpriteRef CardDesign::GetFaceIcon(CardType cardType, int32_t cardValue) const {
    // Diamonds is the default, so any suit value not named below uses its list.
    const std::vector<SpriteRef>* list = &FaceIconsDiamonds;
    if (cardType == CardType::Hearts) list = &FaceIconsHearts;
    else if (cardType == CardType::Clubs) list = &FaceIconsClubs;
    else if (cardType == CardType::Spades) list = &FaceIconsSpades;
    // King 0, Queen 1, Jack 2. A value that is no face card, or a design short of
    // pictures, shows the suit icon rather than reading past the list.
    const SpriteRef* face =
        cardValue >= 11 && cardValue <= 13 ? At(*list, 13 - static_cast<int64_t>(cardValue)) : nullptr;
    // An entry that exists but holds no sprite counts as missing too.
    if (face && *face) return *face;
    Debug::LogWarning("Card design has no face picture for suit " + std::to_string(static_cast<int>(cardType)) +
                      " value " + std::to_string(cardValue) + "; showing the suit icon");
    return GetCardIcon(cardType);
}

const std::vector<ThemeInfo>& ThemePack::GetTheme(ThemeType type) const {
    switch (type) {
        case ThemeType::Card_Back: return CardBackThemes;
        case ThemeType::Background: return BackgroundThemes;
        default: return CardDesignThemes;
    }
}

SpriteRef ThemePack::GetCardBack(int32_t cardBackId) const {
    const ThemeInfo* t = FindById(CardBackThemes, cardBackId);
    return t ? t->InGameSprite : nullptr;
}

const CardDesign& ThemePack::GetCardDesign(int32_t cardDesignId) const {
    // Static, so the reference returned for an empty catalogue outlives the call.
    static const CardDesign kNone;
    const ThemeInfo* t = FindById(CardDesignThemes, cardDesignId);
    return t ? t->CardDesignInfo : kNone;
}

// Unlike GetCardBack, takes a position rather than an Id, and gives null only for an empty list.
const ThemeInfo* ThemePack::GetBackground(int32_t index) const {
    if (const ThemeInfo* t = At(BackgroundThemes, index)) return t;
    if (BackgroundThemes.empty()) return nullptr;
    Debug::LogWarning("Background " + std::to_string(index) + " is not in the catalogue; showing the first");
    return &BackgroundThemes.front();
}

std::vector<std::string> ThemePack::ChoicesOutsideCatalogue(int32_t cardBackId, int32_t cardDesignId,
                                                            int32_t backgroundIndex) const {
    std::vector<std::string> lines;
    auto note = [&](const char* what, int32_t value) {
        lines.push_back(std::string("Saved ") + what + " " + std::to_string(value) +
                        " is not in the catalogue; drawing the first");
    };
    auto hasId = [](const std::vector<ThemeInfo>& list, int32_t id) {
        for (const ThemeInfo& t : list)
            if (t.Id == id) return true;
        // An empty list counts as a hit: there is no first entry to draw, so no line is written.
        return list.empty();
    };
    if (!hasId(CardBackThemes, cardBackId)) note("card back", cardBackId);
    if (!hasId(CardDesignThemes, cardDesignId)) note("card design", cardDesignId);
    if (!BackgroundThemes.empty() && !At(BackgroundThemes, backgroundIndex)) note("background", backgroundIndex);
    return lines;
}

}  // namespace spider
