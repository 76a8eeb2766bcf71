/*
 * Shows message panels, runs the answer callbacks and closes the panels again. SetInfoWithActions
 * stores the callbacks and SetInfo fills in the text and may activate the panel; an answer goes
 * through Respond, which runs its callbacks and then OnInformationClosed. That method forgets the
 * callbacks and either plays the exit animation or hides the panel. Notices add a timer, and
 * PopUpLite has the same closing rule without callbacks.
 */
#include "foundation/UserInformer.h"

#include "foundation/SoundController.h"
#include "platform/dump.h"

namespace spider {
namespace {
void PlayMenu(SoundClip clip) {
    if (auto* sound = SoundController::Inst()) sound->PlayMenuSound(clip);
}
}  // namespace

void UserInformer::SetInfo(const std::string& infoMessage, bool enableInformation, bool closeWithAnim) {
    if (RichText* info = Info.get()) info->text = infoMessage;
    _closeWithAnimation = closeWithAnim;
    if (enableInformation) EnableInformation();
}

void UserInformer::SetInfoWithActions(const std::string& infoMessage, bool enableInformation, bool closeWithAnim,
                                      Action actionNegative, Action actionPositive,
                                      std::vector<Action>* actionsListNegative, std::vector<Action>* actionsListPositive) {
    // Stored before SetInfo, which may show the panel at once. The lists are copied, so the
    // caller's vectors need not outlive this call; a null pointer gives an empty list.
    _onClosedNegative = std::move(actionNegative);
    _onClosedPositive = std::move(actionPositive);
    _onClosedActionsNegative = actionsListNegative ? *actionsListNegative : std::vector<Action>{};
    _onClosedActionsPositive = actionsListPositive ? *actionsListPositive : std::vector<Action>{};
    SetInfo(infoMessage, enableInformation, closeWithAnim);
}

void UserInformer::Respond(Action& single, std::vector<Action>& list) {
    // A callback may destroy this panel, so self is tested before the list or any other member is
    // touched again.
    Ref<UserInformer> self(this);
    // A single callback takes precedence: when one is set, the list for that answer is not run.
    if (single) {
        Action run = single;  // the callback may replace the stored ones
        run();
    } else {
        // Read the list anew at each step: a callback may change it.
        for (size_t i = 0; self && i < list.size(); ++i) {
            Action run = list[i];
            if (run) run();
        }
    }
    if (self) OnInformationClosed();
}

void UserInformer::OnPositiveResponse() { Respond(_onClosedPositive, _onClosedActionsPositive); }
void UserInformer::OnNegativeResponse() { Respond(_onClosedNegative, _onClosedActionsNegative); }

void UserInformer::OnInformationClosed() {
    // Drops both answers' callbacks, so a second response during the exit animation runs none of
    // them again.
    ResetStateAfterDisable();
    // With the animation the object stays active here while "Exit" plays; otherwise the virtual
    // DisableInformation hides it at once.
    if (_closeWithAnimation && InformerAnimator)
        InformerAnimator->Play("Exit");
    else
        DisableInformation();
    PlayMenu(SoundClip::Pop_Out);
}

void UserInformer::ResetStateAfterDisable() {
    _onClosedNegative = nullptr;
    _onClosedPositive = nullptr;
    _onClosedActionsNegative.clear();
    _onClosedActionsPositive.clear();
}

void UserInformer::EnableInformation() { gameObject().SetActive(true); }
void UserInformer::DisableInformation() { gameObject().SetActive(false); }

void UserInformer::OnEnable() { PlayMenu(SoundClip::Pop_In); }

void UserInformer::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("closeWithAnimation", _closeWithAnimation);
    out.Set("hasPositive", static_cast<bool>(_onClosedPositive) || !_onClosedActionsPositive.empty());
    out.Set("hasNegative", static_cast<bool>(_onClosedNegative) || !_onClosedActionsNegative.empty());
}

void GeneralPopup::SetTitle(const std::string& title) {
    if (RichText* t = PopupTitle.get()) t->text = title;
}

void GeneralPopup::PlayClick() {
    if (auto* sound = SoundController::Inst()) sound->PlayClick();
}

void GeneralNotification::EnableInformation() {
    // Cancels the timer of an earlier message, so a new one gets its full time: with 3 seconds
    // set, a message shown 2 seconds after the first leaves at 5 seconds, not at 3.
    CancelInvoke();
    gameObject().SetActive(true);
    if (_animTime > 0) Invoke("PlayExitAnim", _animTime, [this] { PlayExitAnim(); });
}

void GeneralNotification::DisableInformation() {
    // Without this, a timer still pending from the closed notice could cut short the next one.
    CancelInvoke();
    gameObject().SetActive(false);
}

void GeneralNotification::PlayExitAnim() {
    // The timed exit does not pass through OnInformationClosed, so it plays no Pop_Out sound.
    if (!_closeWithAnimation) {
        DisableInformation();
        return;
    }
    CancelInvoke();
    if (InformerAnimator) InformerAnimator->Play("Exit");
}

void PopUpLite::ShowPopUp() { gameObject().SetActive(true); }

void PopUpLite::ClosePopUp() {
    if (_closeWithAnimation && _animator)
        _animator->Play("Exit");
    else
        DisablePopUpAfterAnimation();
    PlayMenu(SoundClip::Pop_Out);
}

void PopUpLite::DisablePopUpAfterAnimation() { gameObject().SetActive(false); }

void PopUpLite::OnEnable() { PlayMenu(SoundClip::Pop_In); }

}  // namespace spider
