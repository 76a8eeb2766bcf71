// The win panel's timed sequence: the ribbon, the stars, the score, moves and time counting
// up, the suit count, the move, time and suit bonuses added to the score one after another,
// and the level bar filling with this win's experience, rising a level when full.
#include <algorithm>
#include <string>
#include <utility>

#include "foundation/GameType.h"
#include "foundation/Saturating.h"
#include "foundation/SessionDataContainer.h"
#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "game/GameDynamics.h"
#include "game/InGameCanvas.h"
#include "game/MainGameController.h"
#include "game/ReferencesGame.h"
#include "game/UIElementController.h"
#include "platform/rich_text.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace spider {
namespace {

void GameSound(SoundClip clip) {
    if (auto* sound = SoundController::Inst()) sound->PlayGameSound(clip);
}

void SetShown(const Ref<GameObject>& g, bool on) {
    if (GameObject* obj = g.get()) obj->SetActive(on);
}

// Scales a star up to full size; `then` runs when it is there.
void PopStar(const Ref<GameObject>& star, float seconds, std::function<void()> then = {}) {
    GameObject* g = star.get();
    // A missing star also ends the chain: `then` never runs, so the stars meant to follow it do
    // not appear.
    if (!g) return;
    g->SetActive(true);
    Tween t = Tweens::Scale(g->transform(), 1.0f, seconds).SetEase(Ease::OutBack);
    if (then) t.OnComplete(std::move(then));
}

}  // namespace

void InGameCanvas::OnWin() {
    // A second call would start another sequence counting on the same members, so only the first
    // one passes.
    if (_hasWon) return;
    PutAwayTableButtons();
    _hasWon = true;
    const MainGameController* game = GameController();
    const GameType type = RunningGameType();
    _finalTime = game ? game->GetEndTime() : 0;
    _finalMoves = game ? game->GetMoveCount() : 0;
    _timeBonus = GameDynamics::CalculateTimeBonus(_finalTime);
    _suitBonus = GameDynamics::CalculateSuitBonus(type);
    _moveBonus = GameDynamics::CalculateMoveBonus(type, _finalMoves);
    const int32_t score = UltimateScript::Inst()->PlayerData().savedGameScore;
    _calculatedScore = score;
    // Used only to choose the number of stars; the total on the label is built up separately,
    // bonus by bonus, in WinSequence.
    finalScore = GameDynamics::CalculateFinalScore(score, _finalTime, _finalMoves, type);
    GameSound(SoundClip::Game_Win);
    InitializeLevelText();
    SetShown(_bestScoreImage, false);
    // Has to come after the badge is hidden, since it may show it, and before
    // InitializeWinAnimations, which animates the badge only if it is active.
    CheckBestScore();
    InitializeWinAnimations();
}

void InGameCanvas::SetFillAmount(float amount) {
    // Examples: 0.4 stays 0.4, while 1.0 and -0.2 both give an empty bar.
    if (Image* bar = _loadImage.get()) bar->fillAmount = amount >= 1 ? 0 : std::max(0.0f, amount);
}

void InGameCanvas::InitializeLevelText() {
    // This is the fill after the win and may be 1 or more; each whole unit is one level-up still
    // to be played. The label starts from the level before the win.
    _fillAmount = UltimateScript::Inst()->PlayerData().fillAmount;
    ChangeNumbers(_levelText, showedLevel);
}

void InGameCanvas::InitializeWinAnimations() {
    // The labels start from nothing; each bonus appears at its step.
    ChangeNumbers(_scoreText, _showedScore);
    ChangeNumbers(_moveText, _showedMoves);
    ChangeTimeNumbers(_timeText, _showedTime);
    for (const Ref<Text>* bonus : {&_bonusMovesTMP, &_bonusTimeTMP, &_bonusSuitTMP})
        if (Text* t = bonus->get()) t->gameObject().SetActive(false);
    SetShown(_winPanel, true);
    // A new best score is stuck on with a little bounce.
    if (GameObject* badge = _bestScoreImage.get(); badge && badge->activeSelf()) {
        // The size is read before the scale is zeroed, because it is the tween's target. Zeroing
        // at once keeps the badge unseen during the 0.3 second delay; it is full size 0.7 seconds
        // after the start.
        const Vec3 size = badge->transform().localScale();
        badge->transform().SetLocalScale({0, 0, size.z});
        Tweens::Scale(badge->transform(), size, 0.4f).SetDelay(0.3f).SetEase(Ease::OutBack);
    }
    if (playWinRain) playWinRain();
    StartCoroutine(WinSequence());
}

void InGameCanvas::CountTo(int32_t& shown, int32_t to, float seconds, const Ref<Text>& label) {
    // `shown` is captured by reference and must outlive the tween, so pass a member and never a
    // local. Counting starts from its current value, which lets each bonus carry on from the
    // number already on the label.
    Tweens::Int(
        *this, [&shown] { return shown; },
        [&shown, label](int v) {
            shown = v;
            ChangeNumbers(label, v);
        },
        to, seconds);
}

Routine InGameCanvas::WinSequence() {
    if (auto* ribbon = _ribbonAnimation.get()) ribbon->Play();

    // One to three stars, each popping in when the one before it is there.
    const int32_t stars = GameDynamics::CalculateGainedStars(finalScore, RunningGameType());
    const Ref<GameObject> second = star_2, third = star_3;
    // Each star starts in the completion of the one before, so three of them finish at about 0.5,
    // 1 and 1.5 seconds. The sequence does not wait for them, and any count other than 2 or 3
    // shows one star.
    if (stars == 3)
        PopStar(star_1, 0.5f, [second, third] { PopStar(second, 0.5f, [third] { PopStar(third, 0.5f); }); });
    else if (stars == 2)
        PopStar(star_1, 0.5f, [second] { PopStar(second, 0.5f); });
    else
        PopStar(star_1, 0.5f);

    GameSound(SoundClip::Numbers);
    // The score, moves and time count up side by side, each over one second.
    CountTo(_showedScore, _calculatedScore, 1, _scoreText);
    CountTo(_showedMoves, _finalMoves, 1, _moveText);
    const Ref<Text> timeLabel = _timeText;
    Tweens::Float(
        *this, [this] { return _showedTime; },
        [this, timeLabel](float v) {
            _showedTime = v;
            ChangeTimeNumbers(timeLabel, v);
        },
        _finalTime, 1);
    // The default of one second matches the counting time. A shorter wait would let the first
    // bonus start a second tween on _showedScore while this one still writes it.
    co_await Wait(_waitBeforeBonus);

    ChangeNumbers(_suitText, GameDynamics::GetSuitNumber(RunningGameType()));
    co_await Wait(_waiter);

    const std::pair<int32_t, Ref<Text>> bonuses[] = {
        {_moveBonus, _bonusMovesTMP}, {_timeBonus, _bonusTimeTMP}, {_suitBonus, _bonusSuitTMP}};
    for (const auto& [bonus, label] : bonuses) {
        // The sum stops at the integer limit instead of overflowing. With a score of 500 and
        // bonuses of 100, 50 and 200, the label counts to 600, 650 and then 850.
        _calculatedScore = SaturatingAdd(_calculatedScore, bonus);
        if (Text* t = label.get()) {
            t->text = "+" + std::to_string(bonus);
            t->gameObject().SetActive(true);
        }
        GameSound(SoundClip::Score_Swoosh);
        CountTo(_showedScore, _calculatedScore, 1, _scoreText);
        co_await Wait(_waitBeforeBonus);
        co_await Wait(_waiter);
    }

    GameSound(SoundClip::Level_Fill);
    // One pass per level gained: 2.3 goes to 1.3 and then 0.3, raising the level twice and leaving
    // 0.3 for the last fill. Exactly 1 gives one rise and an empty bar.
    while (_fillAmount >= 1) {
        if (Image* bar = _loadImage.get()) {
            const Ref<Image> barRef(bar);
            // The completion holds a Ref and tests it, as the bar may be gone when the fill ends a
            // second later.
            Tweens::Fill(*bar, 1, 1).OnComplete([barRef] {
                if (Image* b = barRef.get()) b->fillAmount = 0;
            });
        }
        _fillAmount -= 1;
        // By default this is three seconds against a one-second fill, so the bar is full and
        // emptied before the level number rises and the next fill starts.
        co_await Wait(_waitLevelBarFill);
        ChangeLevelText();
        if (Image* bar = _loadImage.get()) bar->fillAmount = 0;
    }
    // Without a level-up the bar moves straight from its fill before the win to the new one, for
    // example from 0.4 to 0.7.
    if (Image* bar = _loadImage.get()) Tweens::Fill(*bar, _fillAmount, 1);
}

void InGameCanvas::ChangeLevelText() {
    // Only the number on the panel rises here; the player data is not written.
    SaturatingIncrement(showedLevel);
    ChangeNumbers(_levelText, showedLevel);
    GameSound(SoundClip::Level_Up_Win_Panel);
}

void InGameCanvas::ChangeNumbers(const Ref<Text>& label, int32_t value) {
    if (Text* t = label.get()) t->text = std::to_string(value);
}

// The game's whole time, hours counted past a day as the in-game clock counts them.
void InGameCanvas::ChangeTimeNumbers(const Ref<Text>& label, float seconds) {
    if (Text* t = label.get()) t->text = FormatGameClock(seconds);
}

}  // namespace spider
