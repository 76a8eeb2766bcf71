#include "scenes/GameHud.h"

#include "game/MainGameController.h"
#include "game/UIElementController.h"
#include "platform/animation.h"
#include "platform/caption_fit.h"
#include "scenes/UiBuild.h"
#include "scenes/art/UiArt.h"

namespace spider {
namespace {

constexpr Color kLabelColor = Color::FromRgb(0xF4E7C5);
constexpr Color kCaptionColor = Color::FromRgb(0xBFB193);
constexpr Color kGainColor = Color::FromRgb(0x8FE388);
constexpr Color kLossColor = Color::FromRgb(0xFF8A7A);

// The feedback line shows, stays two seconds and fades out.
AnimationClipRef FadeClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = UIElementController::kFadeClip;
    clip->length = 2.6f;
    clip->Alpha("", {{0, 1}, {2.0f, 1}, {2.6f, 0}});
    clip->Alpha("InfoText", {{0, 1}, {2.0f, 1}, {2.6f, 0}});
    return clip;
}

// A pop-up shows under the score for a moment and fades.
AnimationClipRef PopUpClip(const std::string& name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 0.9f;
    clip->ease = Ease::OutQuad;
    clip->Alpha("", {{0, 1}, {0.6f, 1}, {0.9f, 0}});
    return clip;
}

// "Caption  value" as one block: a small caption and the value label beside it.
// The caption reaches left of its block, so a long word in any language ends at the value.
Text* Field(GameObject* bar, CaptionRow& captions, const std::string& name, Vec2 anchor, Vec2 pos,
            const std::string& captionKey) {
    GameObject* block = build::Rect(name, bar, anchor, pos, {300, kGameHudTopBarHeight});
    if (!captionKey.empty()) {
        GameObject* cap = build::Rect("Caption", block, {0, 0.5f}, {-50, 0}, {180, kGameHudTopBarHeight});
        captions.Add(build::AddLocalizedLabel(cap, captionKey, 22, kCaptionColor, false, TextType::UPPER,
                                              TextAnchor::MiddleRight));
    }
    GameObject* val = build::Rect("Value", block, {0, 0.5f}, {captionKey.empty() ? 0.0f : 140.0f, 0}, {160, kGameHudTopBarHeight});
    RichText* t = build::AddLabel(val, "", 28, kLabelColor, true, TextAnchor::MiddleLeft);
    t->style.wrap = false;
    return t;
}

// Beside the score, inside the bar; a loss and a gain side by side, so "-1" and "+100" of
// one move never read as one number.
Text* PopUp(GameObject* parent, const std::string& name, Color color, float x) {
    GameObject* g = build::Rect(name, parent, {0, 0.5f}, {x, 0}, {110, 40});
    RichText* t = build::AddLabel(g, "", 28, color, true, TextAnchor::MiddleLeft);
    t->style.wrap = false;
    t->color.a = 0;
    auto* anim = g->AddComponent<Animation>();
    auto clip = PopUpClip(name);
    anim->AddClip(clip);
    anim->defaultClip = clip->name;
    return t;
}

}  // namespace

void BuildGameHud(GameObject* refsObj) {
    auto* hud = refsObj ? refsObj->GetComponent<UIElementController>() : nullptr;
    auto* game = refsObj ? refsObj->GetComponent<MainGameController>() : nullptr;

    GameObject* canvas = build::Canvas("GameHud", 10);
    GameObject* bar = build::Rect("TopBar", canvas, {0.5f, 1}, {0, 0}, {1920, kGameHudTopBarHeight});
    {
        auto* rt = bar->GetComponent<RectTransform>();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, kGameHudTopBarHeight};
        rt->SetAnchoredPosition({0, 0});
    }
    build::AddImage(bar, art::ToastPanel())->raycastTarget = false;

    auto* captions = bar->AddComponent<CaptionRow>();
    captions->readable = 22;
    Text* score = Field(bar, *captions, "Score", {0, 0.5f}, {70, 0}, "Score");
    Text* moves = Field(bar, *captions, "Moves", {0.5f, 0.5f}, {-150, 0}, "Moves");
    Text* clock = Field(bar, *captions, "Time", {1, 0.5f}, {-300, 0}, "Time");
    score->text = "1000";
    moves->text = "0";
    clock->text = FormatGameClock(0);
    GameObject* scoreBlock = &score->gameObject().transform().parent()->gameObject();
    Text* down = PopUp(scoreBlock, "ScoreDown", kLossColor, 232);
    Text* up = PopUp(scoreBlock, "ScoreUp", kGainColor, 338);

    // The feedback line, just over the table buttons between the completed pile and the
    // stock, where the table keeps clear (under the bar it covered each column's top card);
    // its shade shows only while a prompt waits.
    GameObject* info = build::Rect("InfoPanel", canvas, {0.5f, 0}, {-15, kInfoLineBottom}, {860, kInfoLineHeight});
    Image* shade = build::AddImage(info, art::ToastPanel(), Color{1, 1, 1, 0});
    shade->raycastTarget = false;
    GameObject* line = build::Stretched("InfoText", info);
    RichText* infoText = build::AddLabel(line, "", 30, Color::white(), true);
    infoText->style.wrap = false;
    infoText->color.a = 0;
    // The message fades with its dark backing, so it reads over the cards.
    auto* fade = info->AddComponent<Animation>();
    fade->AddClip(FadeClip());

    if (hud) {
        hud->_scoreTextInGame = score;
        hud->_timeTextInGame = clock;
        hud->_scoreUpText = up;
        hud->_scoreDownText = down;
        hud->_infoText = infoText;
        hud->_infoAnimatons = fade;
        hud->_infoPanelShadow = shade;
    }
    if (game) game->_moveText = moves;
}

}  // namespace spider
