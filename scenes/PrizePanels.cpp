/*
 * Builds the menu's two prize panels and the sequencer that orders them. BuildRewardFlow has to
 * run first: it puts the sequencer, both prize controllers and a registry on one object.
 * BuildPrizePanels then takes that registry, makes both panels with one shared builder and gives
 * the controllers the roots, texts and spinners they work with. Taps travel the other way: a plain
 * claim hides its panel and calls its prize controller, while a video claim goes to the ad
 * controller. The callbacks hold Ref handles and test them at the tap.
 */
#include "scenes/PrizePanels.h"

#include "foundation/LocalizationManager.h"
#include "meta/AdRewardController.h"
#include "meta/FlowManager.h"
#include "meta/FlowReferencer.h"
#include "meta/GoldAnimator.h"
#include "meta/GoldPanel.h"
#include "meta/MiniGame.h"
#include "meta/PrizeRewarders.h"
#include "scenes/PrizeParts.h"
#include "scenes/UiBuild.h"
#include "scenes/art/EffectArt.h"
#include "scenes/art/MenuArt.h"
#include "scenes/art/UiArt.h"

namespace spider {
namespace {

const Color kInk = Color::FromRgb(0x4A2C0A);
const Color kSoftInk = Color::FromRgb(0x8A6A40);
const Color kCaption = Color::FromRgb(0xFFF8E7);
const Color kPrize = Color::FromRgb(0xB26A00);

// Carries the freshly built parts out of BuildPrize until they are stored in a controller; it owns
// nothing.
struct PrizePanel {
    GameObject* root;
    Text* prize;
    Text* level;  // the level-up panel only
    MiniGame* spinner;
};

// A prize panel: its words, the prize, the spinner, a plain claim and a video claim.
PrizePanel BuildPrize(GameObject* canvas, const std::string& name, const std::string& titleKey,
                      const std::string& infoKey, bool showsLevel, std::function<void()> claim,
                      std::function<void()> video, AdRewardController& ads) {
    auto panel = build::MakePanel(canvas, name, titleKey, {1120, 880});
    GameObject* card = panel.card;
    // No close button: the prize is taken with one of its claims.
    if (Transform* close = card->transform().Find("Close" + name)) close->gameObject().SetActive(false);
    GameObject* info = build::Rect("Info", card, {0.5f, 1}, {0, -82}, {960, 64});
    build::AddLocalizedLabel(info, infoKey, 36, kSoftInk, true)->style.wrap = false;

    // The level text stays null unless showsLevel is set, so a caller without a level badge must
    // not use it.
    PrizePanel out{panel.root, nullptr, nullptr, nullptr};
    float prizeX = 0;
    if (showsLevel) {
        GameObject* badge = build::Rect("LevelBadge", card, {0.5f, 0.5f}, {-150, 240}, {150, 142});
        build::AddImage(badge, art::StarIcon())->raycastTarget = false;
        GameObject* number = build::Stretched("Level", badge);
        number->GetComponent<RectTransform>()->sizeDelta = {0, -16};
        out.level = build::AddLabel(number, "", 46, kInk, true);
        // With the badge at -150, the coin and the amount move right to 60 and 180; without it
        // they stand at -50 and 70.
        prizeX = 110;
    }
    GameObject* coin = build::Rect("Coin", card, {0.5f, 0.5f}, {prizeX - 50, 240}, {104, 104});
    build::AddImage(coin, art::GoldCoin())->raycastTarget = false;
    GameObject* amount = build::Rect("Prize", card, {0.5f, 0.5f}, {prizeX + 70, 240}, {140, 100});
    out.prize = build::AddLabel(amount, "1", 80, kPrize, true, TextAnchor::MiddleLeft);

    // A dark plate under the spinner's multiplier, which is drawn in gold, clear of the claims.
    constexpr Vec2 kHub{0, -150};
    // The plate uses the same hub and drop as the spinner's own text, so the two stay aligned if
    // the hub moves. Its centre is at -150 - 84 = -234 and its lower edge at -277; the claims,
    // centred at -350 and 110 high, begin at -295.
    build::AddImage(build::Rect("MultiplierPlate", card, {0.5f, 0.5f}, {kHub.x, kHub.y - kMultiplierDrop}, {200, 86}),
                    art::GlassPill())
        ->raycastTarget = false;
    out.spinner = AddSpinner(card, kHub);
    // A tap on the dial stops the arrow where it is.
    Ref<MiniGame> spin(out.spinner);
    // A clear image gives the button an area to catch taps, since the dial and arrow pictures are
    // not raycast targets. It covers -155 to 175, from just under the hub upwards.
    GameObject* stop = build::Rect("StopSpin", card, {0.5f, 0.5f}, {0, 10}, {600, 330});
    build::AddImage(stop, nullptr, Color::clear());
    stop->AddComponent<Button>()->onClick.AddListener([spin] {
        // Once canSpin is false a further tap does nothing, so the arrow is not stopped twice.
        if (auto* s = spin.get(); s && s->canSpin) s->StopSpin();
    });

    Ref<GameObject> root(panel.root);
    build::AddButton(card, "ClaimNoExtra", {0.5f, 0.5f}, {-250, -350}, {420, 110}, art::NeutralButton(), "Claim", kInk,
                     [root, claim] {
                         // The panel is hidden before the claim runs, so whatever the claim starts
                         // finds it already closed. The video button below does not hide the panel
                         // itself.
                         if (auto* r = root.get()) r->SetActive(false);
                         claim();
                     });
    // The panel's name also picks the video button's name, so renaming the level-up panel means
    // changing this comparison too.
    auto more = build::AddVideoButton(card, name == "LevelUp" ? "RewardedLevelBonus" : "RewardedDaily", {250, -350},
                                      {420, 110}, art::GoldButton(), "WatchVideo", kCaption, std::move(video));
    auto* adButton = more.button->gameObject().AddComponent<AdButton>();
    adButton->AdsLoadedObjects = more.icon;
    // Registering the button lets the ad controller reach it; the icon is the part tied to ads
    // being loaded.
    ads.RewardedAdButtons.emplace_back(adButton);
    return out;
}

}  // namespace

FlowReferencer* BuildRewardFlow() {
    GameObject* g = GameObject::Create("FlowManager");
    auto* flow = g->AddComponent<FlowManager>();
    // A panel is followed by its own gold animation, and the level-up pair stands ahead of the
    // daily pair.
    flow->Tasks = {FlowTask::OpenLevelUpPanel, FlowTask::AnimateGoldLevel, FlowTask::OpenDailyRewardPanel,
                   FlowTask::AnimateGoldDaily};
    auto* refs = g->AddComponent<FlowReferencer>();
    refs->flowManager = flow;
    refs->levelRewarder = g->AddComponent<LevelRewarder>();
    refs->dailyRewarder = g->AddComponent<DailyRewardController>();
    g->AddComponent<FlowFeedback>();
    return refs;
}

void BuildPrizePanels(FlowReferencer& refs, GameObject* menuCanvas, GameObject* panelCanvas, AdRewardController& ads) {
    // Both controllers must already be in the registry, as BuildRewardFlow leaves them: their
    // fields are written below unconditionally.
    LevelRewarder* level = refs.levelRewarder.get();
    DailyRewardController* daily = refs.dailyRewarder.get();
    Ref<AdRewardController> adsRef(&ads);
    Ref<LevelRewarder> levelRef(level);
    Ref<DailyRewardController> dailyRef(daily);

    PrizePanel lp = BuildPrize(panelCanvas, "LevelUp", "LevelUp", "LevelUpInfo", true,
                               [levelRef] { if (levelRef) levelRef->ClaimNoExtra(); },
                               [adsRef] { if (adsRef) adsRef->RewardedLevelBonus(); }, ads);
    level->_levelUpPrizePanel = lp.root;
    level->_levelUpPrizeText = lp.prize;
    level->_levelUpLevelText = lp.level;
    level->_spinner = lp.spinner;

    PrizePanel dp = BuildPrize(panelCanvas, "DailyReward", "DailyReward", "DailyRewardInfo", false,
                               [dailyRef] { if (dailyRef) dailyRef->ClaimNoExtra(); },
                               [adsRef] { if (adsRef) adsRef->RewardedDaily(); }, ads);
    daily->_dailyRewardPanel = dp.root;
    daily->_dailyRewardText = dp.prize;
    daily->_spinner = dp.spinner;

    GoldPanel* counter = AddGoldCounter(menuCanvas, {1, 1}, {-36, -48});
    // The counter is kept in the registry and also passed to the fly-in, so it has to exist before
    // AddCoinFlyIn is called.
    refs.goldPanel = counter;
    // The coins rise from the middle of the screen, where the prize panel stood.
    GameObject* from = build::Rect("CoinStart", panelCanvas, {0.5f, 0.5f}, {0, 200}, {10, 10});
    refs.goldAnimator = AddCoinFlyIn(panelCanvas, from, counter);
}

}  // namespace spider
