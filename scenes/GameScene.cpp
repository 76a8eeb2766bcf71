/*
 * Builds the card table in code: camera, stock, columns, completed pile and the registry object
 * that carries the controllers, along with the templates from which cards, hint ghosts and stock
 * images are made. Small helpers add sprites, pulses and card faces, and the three template
 * functions share them; BuildGameScene hands those functions to the controllers as their prefabs.
 * The order inside BuildGameScene matters, since the HUD and game screen look up controllers
 * already added to the registry object, and the columns and the floor rule then use what those
 * steps have set. Callbacks kept for later capture Ref handles and test them before use.
 */
#include "scenes/GameScene.h"

#include <algorithm>
#include <limits>

#include "foundation/Constants.h"
#include "foundation/UltimateScript.h"
#include "game/BotController.h"
#include "game/CameraAdjuster.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/Corner.h"
#include "game/HintCard.h"
#include "game/HintController.h"
#include "game/InGameCanvas.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/GoogleRateUs.h"
#include "game/ReferencesGame.h"
#include "game/ThemeController.h"
#include "game/UIElementController.h"
#include "game/UndoController.h"
#include "meta/TaskController.h"
#include "meta/ThemeShopController.h"
#include "meta/VFXController.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/ui.h"
#include "platform/device.h"
#include "scenes/GameHud.h"
#include "scenes/Effects.h"
#include "scenes/GameScreen.h"
#include "scenes/SceneParts.h"
#include "scenes/ViewportAnchor.h"
#include "scenes/art/CardArt.h"

namespace spider {
namespace {

// World units. Every card collider, column collider and overlap test below uses this size, and a
// card's position is its centre, so its edges lie 0.9 to each side and 1.26 above and below.
constexpr float kCardWidth = 1.8f;
constexpr float kCardHeight = 2.52f;
// Centre to centre: with cards 1.8 wide this leaves 0.24 between neighbouring columns.
constexpr float kColumnSpacing = 2.04f;
// Cards hang from the top edge with room above for the screen's top bar.
constexpr float kColumnTop = -1.78f;

// The sprite may be null, as it is for card faces and backs, which get their pictures later. The
// order counts only among renderers of the same layer, or inside the same SortingGroup where the
// object has one above it.
SpriteRenderer* AddSprite(GameObject* g, SpriteRef sprite, const std::string& layer, int order) {
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

// A gentle pulse of a highlight's alpha.
AnimationClipRef PulseClip(const std::string& name, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = true;
    clip->ease = Ease::InOutSine;
    // The empty path aims the track at the object that holds the Animation. Alpha runs 0.35, 1,
    // 0.35 over one length: for 0.8 seconds it peaks at t = 0.4. Both ends have the same value, so
    // the loop shows no jump.
    clip->tracks.push_back({"", [length](GameObject& g, float t) {
                                if (auto* r = g.GetComponent<SpriteRenderer>()) {
                                    float u = std::fabs(std::sin(t / length * 3.14159265f));
                                    r->color.a = 0.35f + 0.65f * u;
                                }
                            }});
    return clip;
}

// Plain pointers to components owned by their game objects; the struct only carries them from
// BuildFace to Wear.
struct FaceParts {
    SpriteRenderer* background;
    SpriteRenderer* icon;
    SpriteRenderer* smallIcon;
    WorldText* rank;
};

// A card face: background, main icon, and the corner index (rank with the small suit beside
// it) kept in the card's top strip, so it reads whole in a squeezed column.
FaceParts BuildFace(GameObject* front, const std::string& layer) {
    // Draw order within the face is background 0, both icons 1, rank 2. The sprites stay null here
    // because suit, rank and theme are not known to a template.
    FaceParts f{};
    f.background = AddSprite(GameObject::Create("FaceBackground", &front->transform()), nullptr, layer, 0);
    f.icon = AddSprite(GameObject::Create("MainIcon", &front->transform()), nullptr, layer, 1);
    GameObject* small = GameObject::Create("SmallIcon", &front->transform());
    small->transform().SetLocalPosition({0.56f, 1.03f, 0});
    small->transform().SetLocalScale({0.3f, 0.3f, 1});
    f.smallIcon = AddSprite(small, nullptr, layer, 1);
    GameObject* rank = GameObject::Create("Rank", &front->transform());
    rank->transform().SetLocalPosition({-0.46f, 1.04f, 0});
    auto* text = rank->AddComponent<WorldText>();
    text->style.fontSize = 0.4f;
    text->style.bold = true;
    text->style.wrap = false;
    text->areaSize = {0.86f, 0.44f};
    text->sortingLayerName = layer;
    text->sortingOrder = 2;
    f.rank = text;
    return f;
}

// A card or a ghost takes a built face as its own.
template <typename T>
void Wear(T& card, const FaceParts& face) {
    // A template because Card and HintCard use the same four field names; renaming one in either
    // class breaks this at compile time.
    card.BgFrontRenderer = face.background;
    card.IconRenderer = face.icon;
    card.SmallIconRenderer = face.smallIcon;
    card._cardName = face.rank;
}

// Hands the shop's card theme choices to the table's theme application while the game scene
// is enabled; the main menu has none, so there the shop only stores the choice.
class CardThemeListener : public Component {
public:
    Ref<ThemeController> themes;

protected:
    void OnEnable() override {
        // The listener captures its own copy of the reference and not this component, so a change
        // to themes after enabling takes effect only at the next enable.
        Ref<ThemeController> target = themes;
        listener_ = ThemeShopController::OnCardThemeChanged.AddListener([target](ThemeType type, int32_t id) {
            if (ThemeController* t = target.get()) t->ThemeChangeHandler(type, id);
        });
    }
    // The event is static and outlives the scene. Without this removal every enable would leave
    // another listener behind and a single theme choice would be applied several times.
    void OnDisable() override { ThemeShopController::OnCardThemeChanged.RemoveListener(listener_); }

private:
    // The id from the latest OnEnable, needed to remove exactly that listener.
    ListenerId listener_{};
};

}  // namespace

GameObject* MakeHintCardTemplate(Transform* parent) {
    GameObject* obj = GameObject::Create("HintCard", parent);
    auto* ghost = obj->AddComponent<HintCard>();
    auto* group = obj->AddComponent<SortingGroup>();
    group->sortingLayerName = "Hint";
    ghost->CardSortGroup = group;
    // The ghost never turns over, so its face hangs directly on the root with no front and back
    // objects.
    Wear(*ghost, BuildFace(obj, "Hint"));
    GameObject* light = GameObject::Create("Light", &obj->transform());
    ghost->_cardLight = AddSprite(light, art::SharedCardSprites().light, "Hint", 5);
    auto* anim = obj->AddComponent<Animation>();
    auto fade = std::make_shared<AnimationClip>();
    fade->name = HintCard::kFadeClip;
    fade->length = 0.4f;
    // Fades through HintCard because the ghost consists of several renderers. At t = 0.1 alpha is
    // 0.75; the min keeps a time past 0.4 from giving a negative alpha.
    fade->tracks.push_back({"", [](GameObject& g, float t) {
                                if (auto* h = g.GetComponent<HintCard>()) h->SetAlpha(1 - std::min(1.0f, t / 0.4f));
                            }});
    anim->AddClip(fade);
    ghost->_hintAnimation = anim;
    return obj;
}

GameObject* MakeCardTemplate(Transform* parent) {
    const auto& shared = art::SharedCardSprites();
    GameObject* obj = GameObject::Create("Card", parent);
    obj->SetTag("Card");
    obj->SetLayer("Playing Card");
    auto* card = obj->AddComponent<Card>();
    // The group makes the card sort as one unit, so the orders 0 to 5 of its parts never
    // interleave with those of another card.
    auto* group = obj->AddComponent<SortingGroup>();
    group->sortingLayerName = "Card";
    card->CardSortGroup = group;
    auto* collider = obj->AddComponent<BoxCollider2D>();
    collider->size = {kCardWidth, kCardHeight};
    // Starts disabled, so a new card cannot be hit until its collider is switched on.
    collider->SetEnabled(false);
    GameObject::Create("Anchor", &obj->transform());

    GameObject* front = GameObject::Create("Front", &obj->transform());
    // A quarter turn about the vertical axis puts the front edge-on. Together with being inactive
    // it matches the face-down state, with only the back visible.
    front->transform().SetLocalEulerAngles({0, -90, 0});
    front->SetActive(false);
    card->FrontFace = front;
    Wear(*card, BuildFace(front, "Card"));

    GameObject* back = GameObject::Create("Back", &obj->transform());
    card->BackFace = back;
    card->BgBackRenderer = AddSprite(back, nullptr, "Card", 0);

    GameObject* dark = GameObject::Create("Dark", &obj->transform());
    // Order 4 shades the whole face, whose parts reach order 2, while the light at 5 stays above
    // the shade.
    AddSprite(dark, shared.darkPanel, "Card", 4);
    dark->SetActive(false);
    card->_darkPanel = dark;
    GameObject* light = GameObject::Create("Light", &obj->transform());
    AddSprite(light, shared.light, "Card", 5);
    light->SetActive(false);
    card->_cardLight = light;
    return obj;
}

GameObject* MakeCornerCardTemplate(Transform* parent) {
    GameObject* obj = GameObject::Create("CornerCard", parent);
    auto* cc = obj->AddComponent<CornerCard>();
    auto* group = obj->AddComponent<SortingGroup>();
    group->sortingLayerName = "Card";
    cc->BgBackRenderer = AddSprite(GameObject::Create("Back", &obj->transform()), nullptr, "Card", 0);
    GameObject* light = GameObject::Create("Light", &obj->transform());
    AddSprite(light, art::SharedCardSprites().light, "Card", 5);
    light->SetActive(false);
    cc->_cardLight = light;
    auto* anim = obj->AddComponent<Animation>();
    auto hint = PulseClip("CornerCardHint", 0.8f);
    // PulseClip aims at the Animation's own object, but here that is the root, which has no
    // SpriteRenderer, so the track would do nothing. It is redirected to the Light child, whose
    // name must stay the same as this path.
    hint->tracks.front().path = "Light";
    anim->AddClip(hint);
    cc->_animation = anim;
    return obj;
}

void BuildGameScene(Scene&) {
    AddSoundController();
    AddAdInitializer();
    AddIAPInitializer();
    AddCelebrationEffects();
    // Used below only for the counter's starting text; the same objects are built in both modes.
    const bool spiderette = UltimateScript::Inst()->PlayerData().savedGameMode == 1;

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = Constants::SPIDER_DEFAULT_ORTHO_SIZE;

    GameObject* table = GameObject::Create("Table");
    GameObject* container = GameObject::Create("ColumnContainer");
    // Centred for Spider on a 16:9 screen; the camera fit moves it for other screens and modes.
    container->transform().SetPosition({-4.5f * kColumnSpacing, 0, 0});
    GameObject* corner = GameObject::Create("Corner");
    corner->SetTag("Corner");
    corner->AddComponent<BoxCollider2D>()->size = {kCardWidth, kCardHeight};
    auto* stock = corner->AddComponent<Corner>();
    GameObject* topRight = GameObject::Create("TopRight");

    GameObject* refsObj = GameObject::Create("ReferencesGame");
    auto* refs = refsObj->AddComponent<ReferencesGame>();
    auto* game = refsObj->AddComponent<MainGameController>();
    refs->MainGameCont = game;
    game->advanceTasks = TaskController::OnGameWon;
    refs->ThemeCont = refsObj->AddComponent<ThemeController>();
    // The theme controller must already exist, which the line above ensures.
    refsObj->AddComponent<CardThemeListener>()->themes = refs->ThemeCont;
    refs->InputCont = refsObj->AddComponent<InputController>();
    refs->HintCont = refsObj->AddComponent<HintController>();
    refs->UndoController = refsObj->AddComponent<UndoController>();
    refs->BotCont = refsObj->AddComponent<BotController>();
    refs->uiElementController = refsObj->AddComponent<UIElementController>();
    refs->GoogleRateUs = refsObj->AddComponent<GoogleRateUs>();
    auto* fit = refsObj->AddComponent<CameraAdjuster>();
    fit->GameCameras = {cam};
    // These three are handed over for the camera fit to shift; the completed pile and its counter
    // are placed by ViewportAnchor instead.
    fit->ObjectsToMove = {container, corner, topRight};
    refs->CameraCont = fit;
    // Both builders find their controllers with GetComponent on this object, so they must follow
    // the AddComponent calls above. The HUD silently skips wiring a controller it cannot find.
    BuildGameHud(refsObj);
    // Also sets refs->inGameCanvas, which the column floor below captures.
    BuildGameScreen(refsObj);
    refs->HintCont->_cardPrefab = MakeHintCardTemplate;

    const auto& shared = art::SharedCardSprites();
    for (int i = 0; i < Constants::COLUMN_COUNT_SPIDER; ++i) {
        GameObject* c = GameObject::Create("Column" + std::to_string(i), &container->transform());
        c->SetTag("Column");
        c->SetLayer("Playing Card");
        // Positions are relative to the container: column 3 sits at 6.12, which is -3.06 in the
        // world before the camera fit moves the container.
        c->transform().SetLocalPosition({kColumnSpacing * static_cast<float>(i), kColumnTop, 0});
        c->AddComponent<BoxCollider2D>()->size = {kCardWidth, kCardHeight};
        AddSprite(GameObject::Create("Placeholder", &c->transform()), shared.emptyColumn, "Default", 0);
        GameObject* light = GameObject::Create("LightFrame", &c->transform());
        AddSprite(light, shared.light, "Default", 1);
        auto* anim = light->AddComponent<Animation>();
        anim->AddClip(PulseClip("ColumnLight", 0.6f));
        light->SetActive(false);
        auto* column = c->AddComponent<Column>();
        // Equals the column's index in game->Columns, because columns are appended in this same
        // order.
        column->ColumnID = i;
        column->_lightFrame = light;
        // Takes references to the controllers, so they must all exist before this loop.
        column->Connect(*game, *refs->InputCont, *refs->HintCont, *refs->uiElementController, fit);
        game->Columns.push_back(column);
    }

    // The completed pile sits at the bottom left, its counter above it.
    GameObject* pileSpot = GameObject::Create("CompletedPileSpot");
    auto* spotAnchor = pileSpot->AddComponent<ViewportAnchor>();
    spotAnchor->offset = {1.4f, Constants::DIST_CORNER_Y};
    AddSprite(pileSpot, shared.completedPile, "Default", 0);
    GameObject* pile = GameObject::Create("CompletedPile");
    auto* pileAnchor = pile->AddComponent<ViewportAnchor>();
    // Same offset as the frame, so completed sets land on it. It is a copy: moving the frame later
    // means moving the pile and the counter too.
    pileAnchor->offset = spotAnchor->offset;
    GameObject* counter = GameObject::Create("CompletedSetCounter");
    auto* counterAnchor = counter->AddComponent<ViewportAnchor>();
    // Half a card reaches the frame's top edge and 0.35 more lifts the text's centre above it,
    // 1.61 over the frame's centre in all.
    counterAnchor->offset = {spotAnchor->offset.x, spotAnchor->offset.y + kCardHeight / 2 + 0.35f};
    auto* counterText = counter->AddComponent<WorldText>();
    counterText->style.fontSize = 0.42f;
    counterText->style.bold = true;
    counterText->style.wrap = false;
    counterText->areaSize = {2.4f, 0.6f};
    counterText->color = Color::FromRgb(0xF4E7C5);
    counterText->sortingLayerName = "Default";
    counterText->text = spiderette ? "0/4" : "0/8";

    // No card may cover the stock, the completed pile with its counter, or a table button:
    // each column stops above the highest of them under it.
    {
        Ref<GameObject> stockRef(corner), spotRef(pileSpot), counterRef(counter);
        Ref<InGameCanvas> screenRef(refs->inGameCanvas);
        // Returns the lowest world y allowed for this column, or minus infinity when nothing lies
        // beneath it. Positions are read on every call, so the result follows the camera fit and a
        // change of sides.
        game->columnFloor = [stockRef, spotRef, counterRef, screenRef](const Column& column) {
            constexpr float kGap = 0.12f;
            const float x = column.transform().position().x;
            float floor = -std::numeric_limits<float>::infinity();
            // Raises the floor only for an obstacle that overlaps the column's width; merely
            // touching edges do not count. For a column at x = 0, one spanning 0.5 to 2.3 with its
            // top at -3 gives a floor of -2.88, while one starting at 0.9 is ignored. The max
            // keeps the highest obstacle.
            auto under = [&](float left, float right, float top) {
                if (right > x - kCardWidth / 2 && left < x + kCardWidth / 2) floor = std::max(floor, top + kGap);
            };
            auto card = [&](const GameObject* g, float extraTop) {
                if (!g || !g->activeInHierarchy()) return;
                const Vec3 p = g->transform().position();
                under(p.x - kCardWidth / 2, p.x + kCardWidth / 2, p.y + kCardHeight / 2 + extraTop);
            };
            card(stockRef.get(), 0);
            card(spotRef.get(), 0);
            if (GameObject* c = counterRef.get()) {
                const Vec3 p = c->transform().position();
                // Half of the counter's 2.4 by 0.6 text area.
                under(p.x - 1.2f, p.x + 1.2f, p.y + 0.3f);
            }
            // The buttons live in screen pixels and the columns in world units, so without a
            // camera to convert them they are left out of the floor.
            Camera* view = Camera::main();
            if (InGameCanvas* screen = screenRef.get(); screen && view)
                for (const auto& b : screen->tableButtons) {
                    GameObject* g = b.get();
                    // A button that is gone or hidden gives no rectangle and so does not hold the
                    // cards up.
                    auto* rt = g && g->activeInHierarchy() ? g->GetComponent<RectTransform>() : nullptr;
                    if (!rt) continue;
                    const auto corners = rt->GetWorldCorners();  // BL, TL, TR, BR in screen pixels
                    const Vec3 topLeft = view->ScreenToWorldPoint({corners[1].x, corners[1].y, 0});
                    const Vec3 topEnd = view->ScreenToWorldPoint({corners[2].x, corners[2].y, 0});
                    under(topLeft.x, topEnd.x, topLeft.y);
                }
            return floor;
        };
    }

    game->Table = table;
    game->_columnContainer = container;
    // The first column stands at the container itself, so the mirrored table keeps its
    // columns where they were and only the stock and the completed pile change sides.
    game->_distanceToContainer = 0;
    game->corner = stock;
    game->CompletedPile = pile;
    game->_completedSetCounter = counterText;
    game->_completedSetFrame = pileSpot;
    // The prefabs are functions: each call builds a fresh object under the given parent.
    game->_cardPrefab = MakeCardTemplate;
    game->_cornerCardPrefab = MakeCornerCardTemplate;
    game->playSetCompleteEffect = [] {
        // Looked up when the effect plays, not when the scene is built; with no controller present
        // the set completes without the effect.
        if (auto* vfx = VFXController::Inst()) vfx->PlaySpiderComplete();
    };
}

}  // namespace spider
