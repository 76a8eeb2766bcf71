/*
 * Puts the chosen card back and card design on the cards of the open game scene. A new back or
 * design is first stored in the player data, then the artwork is fetched from the theme pack and
 * set card by card. The pack comes from ThemeHolder and the cards from the game controller; when
 * either is absent, the choice is still stored and nothing is drawn.
 */
#include "game/ThemeController.h"

#include "foundation/UltimateScript.h"
#include "game/Card.h"
#include "game/Corner.h"
#include "game/HintCard.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/ThemeHolder.h"
#include "game/ThemePack.h"

namespace spider {
namespace {
const ThemePack* Pack() {
    auto* holder = ThemeHolder::Inst();
    return holder ? &holder->themePack() : nullptr;
}
}  // namespace

// Needs a live UltimateScript, and the game's cards must already exist to be dressed.
void ThemeController::SetThemesOnStart() {
    auto& d = UltimateScript::Inst()->PlayerData();
    ChangeDeckBackground(d.CardBackground);
    ChangeDeckFront(d.CardFront);
}

void ThemeController::ChangeDeckBackground(int32_t index) {
    UltimateScript::Inst()->PlayerData().CardBackground = index;
    const ThemePack* pack = Pack();
    MainGameController* game = GameController();
    if (!pack || !game) return;
    SpriteRef back = pack->GetCardBack(index);
    for (Card* c : game->GameCards)
        if (c) {
            c->ChangeCardBackground(back);
            // Keeps the index asked for, even where GetCardBack fell back to the first entry.
            c->BackId = index;
        }
    // Takes the back from the player data, so it must follow the store at the top.
    ChangeCornerPileBackground();
}

void ThemeController::ChangeDeckFront(int32_t index) {
    UltimateScript::Inst()->PlayerData().CardFront = index;
    const ThemePack* pack = Pack();
    MainGameController* game = GameController();
    if (!pack || !game) return;
    const CardDesign& design = pack->GetCardDesign(index);
    for (Card* c : game->GameCards)
        if (c) {
            c->ChangeCardTheme(design);
            c->DesignId = index;
        }
}

void ThemeController::ChangeCornerPileBackground() {
    const ThemePack* pack = Pack();
    MainGameController* game = GameController();
    if (!pack || !game || !game->corner) return;
    SpriteRef back = pack->GetCardBack(UltimateScript::Inst()->PlayerData().CardBackground);
    const int32_t id = UltimateScript::Inst()->PlayerData().CardBackground;
    for (CornerCard* cc : game->corner->CornerCards)
        if (cc) {
            cc->ChangeCardBackground(back);
            cc->BackId = id;
        }
}

// Dresses one card from the stored design, so a hint card needs no index from its caller.
void ThemeController::ChangeHintCardsDesign(HintCard& card) {
    const ThemePack* pack = Pack();
    if (!pack) return;
    const int32_t id = UltimateScript::Inst()->PlayerData().CardFront;
    card.ChangeCardTheme(pack->GetCardDesign(id));
    card.designId = id;
}

void ThemeController::ThemeChangeHandler(ThemeType themeType, int32_t themeId) {
    if (themeType == ThemeType::Card_Design)
        ChangeDeckFront(themeId);
    else if (themeType == ThemeType::Card_Back)
        ChangeDeckBackground(themeId);
}

}  // namespace spider
