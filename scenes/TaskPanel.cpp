/*
 * Builds the daily-task canvas: a controller, a panel with a scrolling list of rows, and a button
 * for adding a task. BuildTaskController hands the controller the catalogue, the row builder and
 * the object that holds the rows. MakeTaskRow is passed as a function, not called here, and a
 * row's buttons call back into that row's TaskItem. Both share the row height, from which the
 * viewport's size is worked out.
 */
#include "scenes/TaskPanel.h"

#include "meta/AdRewardController.h"
#include "meta/TaskController.h"
#include "meta/TaskItem.h"
#include "platform/caption_fit.h"
#include "platform/ui_layout.h"
#include "scenes/UiBuild.h"
#include "scenes/art/EffectArt.h"
#include "scenes/art/MenuArt.h"
#include "scenes/art/UiArt.h"

namespace spider {
namespace {

const Color kInk = Color::FromRgb(0x4A2C0A);
const Color kSoftInk = Color::FromRgb(0x8A6A40);
const Color kPrize = Color::FromRgb(0xB26A00);
const Color kCaption = Color::FromRgb(0xFFF8E7);
constexpr float kRowHeight = 130;

// The text key comes from two tables indexed by the numeric value of `type`, so TaskType must keep
// the general type at 0 and the suits at 1 to 4, and a new type needs an entry in both.
// WinGame_Suit_2 gives TaskWinGameSuit2 for a target of 1 and TaskWinGamesSuit2 for any other.
TaskObject Def(int id, TaskType type, int target, int prize, GameMode mode, GameType suit) {
    static const char* one[] = {"TaskWinGame", "TaskWinGameSuit1", "TaskWinGameSuit2", "TaskWinGameSuit3",
                                "TaskWinGameSuit4"};
    static const char* many[] = {"TaskWinGames", "TaskWinGamesSuit1", "TaskWinGamesSuit2", "TaskWinGamesSuit3",
                                 "TaskWinGamesSuit4"};
    const int t = static_cast<int>(type);
    // TaskObject takes the prize first and the id second, unlike this function's own parameters.
    return TaskObject{prize, id, target == 1 ? one[t] : many[t], type, target, mode, suit};
}

GameObject* MakeTaskRow(Transform* parent) {
    GameObject* row = GameObject::Create("TaskItem", parent);
    auto* rt = row->AddComponent<RectTransform>();
    rt->sizeDelta = {1000, kRowHeight};
    build::AddImage(row, art::RowPanel());
    auto* item = row->AddComponent<TaskItem>();
    Ref<TaskItem> self(item);

    // Room for two lines above the bar, for a task that reads too small on one.
    GameObject* text = build::Rect("Explaination", row, {0, 0.5f}, {40, 22}, {430, 76});
    RichText* t = build::AddLabel(text, "", 40, kInk, true, TextAnchor::MiddleLeft);
    t->style.lineSpacing = 0.9f;
    item->_explaination = t;
    // Every task of the list at one size.
    auto* rows = parent->gameObject().GetComponent<CaptionRow>();
    // The first row puts the CaptionRow on the list and later rows join the same one.
    if (!rows) {
        rows = parent->gameObject().AddComponent<CaptionRow>();
        rows->readable = 30;
    }
    rows->Add(t);
    // The bar spans -56 to -20 from the row's middle and the text above it -16 to 60, so both stay
    // inside the row's half height of 65 without touching.
    item->_progressImage = build::AddBar(row, "Progress", {0, 0.5f}, {40, -38}, {310, 36});
    GameObject* count = build::Rect("ProgressText", row, {0, 0.5f}, {364, -38}, {110, 50});
    RichText* c = build::AddLabel(count, "", 36, kSoftInk, true, TextAnchor::MiddleLeft);
    c->style.wrap = false;
    item->_progressText = c;

    GameObject* prize = build::Rect("Prize", row, {1, 0.5f}, {-342, 0}, {180, 80});
    RichText* p = build::AddLabel(prize, "", 48, kPrize, true, TextAnchor::MiddleRight);
    p->style.wrap = false;
    p->spriteAsset = {art::GoldCoin()};
    item->_prizeText = p;

    Button* play = build::AddIconButton(row, "PlayButtonPressed", {1, 0.5f}, {-170, 0}, {150, 96},
                                        art::PrimaryButton(), art::PlayIcon(), 0.62f, [self] {
                                            if (self) self->PlayButtonPressed();
                                        });
    item->_playButton = &play->gameObject();
    // Centred where the play button is, 245 in from the right edge (197 + 48 and 170 + 75), so one
    // can stand in for the other.
    GameObject* tick = build::Rect("Tick", row, {1, 0.5f}, {-197, 0}, {96, 96});
    build::AddImage(tick, art::TickIcon())->raycastTarget = false;
    tick->SetActive(false);
    item->_tick = tick;
    Button* replace = build::AddIconButton(row, "AdButtonPressed", {1, 0.5f}, {-24, 0}, {130, 96}, art::GoldButton(),
                                           art::VideoIcon(), 0.66f, [self] {
                                               if (self) self->AdButtonPressed();
                                           });
    item->_playAdButton = replace;
    return row;
}

}  // namespace

const std::vector<TaskObject>& DefaultTaskCatalogue() {
    using M = GameMode;
    using S = GameType;
    using T = TaskType;
    // A local static: the list is built on the first call and later calls return the same one. Ids
    // match positions, and the suit in each type agrees with the GameType beside it. Entry 3 asks
    // for two Suit_1 wins in Spiderette mode for a prize of 80.
    static const std::vector<TaskObject> catalogue{
        Def(0, T::WinGameGeneral, 1, 50, M::Default, S::Default),
        Def(1, T::WinGameGeneral, 3, 150, M::Default, S::Default),
        Def(2, T::WinGame_Suit_1, 1, 40, M::Spider, S::Suit_1),
        Def(3, T::WinGame_Suit_1, 2, 80, M::Spiderette, S::Suit_1),
        Def(4, T::WinGame_Suit_2, 1, 80, M::Spider, S::Suit_2),
        Def(5, T::WinGame_Suit_2, 2, 150, M::Spiderette, S::Suit_2),
        Def(6, T::WinGame_Suit_3, 1, 120, M::Spiderette, S::Suit_3),
        Def(7, T::WinGame_Suit_3, 2, 220, M::Spider, S::Suit_3),
        Def(8, T::WinGame_Suit_4, 1, 200, M::Spider, S::Suit_4),
        Def(9, T::WinGame_Suit_4, 2, 350, M::Spiderette, S::Suit_4),
    };
    return catalogue;
}

GameObject* BuildTaskController() {
    GameObject* canvas = build::Canvas("TaskCanvas", 50);
    auto* tc = canvas->AddComponent<TaskController>();
    tc->_taskObjects = DefaultTaskCatalogue();
    tc->_taskPrefab = MakeTaskRow;
    auto panel = build::MakePanel(canvas, "TaskPanel", "DailyTasks", {1240, 880});
    // MakePanel adds "Panel" to the name it is given, which makes TaskPanelPanel; this sets the
    // root back to TaskPanel, while the close button stays CloseTaskPanel.
    panel.root->SetName("TaskPanel");
    tc->_taskPanel = panel.root;
    GameObject* card = panel.card;

    GameObject* info = build::Rect("RefreshInfo", card, {0.5f, 1}, {0, -70}, {1000, 56});
    build::AddLocalizedLabel(info, "TasksRefreshInfo", 36, kSoftInk, true)->style.wrap = false;

    // The rows scroll inside a masked viewport, which shows four rows whole: all the space
    // between the refresh line and the add button.
    GameObject* view = build::Rect("Scroll", card, {0.5f, 0.5f}, {0, 7}, {1060, 4 * kRowHeight + 3 * 12 + 24});
    build::AddImage(view, nullptr, Color::clear());
    auto* list = view->AddComponent<ScrollRect>()->MakeVerticalList();
    // Spacing and padding are part of the view's size: 4 x 130 + 3 x 12 + 24 = 580 high and 1000 +
    // 2 x 30 = 1060 wide. Change them together with it.
    list->spacing = 12;
    list->padding = {30, 30, 12, 12};
    tc->_content = &list->gameObject();

    GameObject* add = build::Rect("AddTask", card, {0.5f, 0}, {0, 44}, {560, 110});
    tc->_addTaskAdButton = add;
    // Both buttons fill the same place in AddTask and get no click handler here; the controller
    // receives them through its fields.
    auto addButton = [&](const std::string& name, SpriteRef bg, Color caption) {
        return build::AddVideoButton(add, name, {0, 0}, {560, 110}, std::move(bg), "AddTask", caption, {}).button;
    };
    tc->_extraAdButton = addButton("RewardedAddNewTask", art::GoldButton(), kCaption);
    Button* inactive = addButton("RewardedAddNewTaskInactive", art::NeutralButton(), kSoftInk);
    inactive->interactable = false;
    tc->_extraAdButtonInactive = inactive;
    return canvas;
}

}  // namespace spider
