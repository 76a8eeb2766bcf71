/*
 * Declares the panel classes around one shared base. UserInformer owns the text, the callbacks and
 * the closing rule; GeneralPopup adds a title, and GeneralNotification overrides showing and
 * hiding to run its timer. PopUpLite stands apart from that base and carries no message.
 */
#pragma once
// Message panels: a message with answer callbacks, closed by an "Exit" animation state or at
// once; a popup with a title; a notice that hides itself after its display time.
#include <functional>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/rich_text.h"

namespace spider {

using Action = std::function<void()>;

class UserInformer : public Component {
public:
    Ref<Animator> InformerAnimator;
    Ref<RichText> Info;

    void SetInfo(const std::string& infoMessage, bool enableInformation, bool closeWithAnim);
    void SetInfoWithActions(const std::string& infoMessage, bool enableInformation, bool closeWithAnim,
                            Action actionNegative, Action actionPositive,
                            std::vector<Action>* actionsListNegative = nullptr,
                            std::vector<Action>* actionsListPositive = nullptr);
    void OnPositiveResponse();
    void OnNegativeResponse();
    void OnInformationClosed();
    // Virtual together with EnableInformation, so that SetInfo and OnInformationClosed in the base
    // reach the timer handling of GeneralNotification.
    virtual void DisableInformation();
    virtual void EnableInformation();

    bool closeWithAnimation() const { return _closeWithAnimation; }
    void Describe(Dump& out) const override;

protected:
    void OnEnable() override;
    // Overwritten by each SetInfo call with its closeWithAnim argument.
    bool _closeWithAnimation = true;

private:
    // Takes the stored members by reference, so changes a callback makes to its list are seen
    // while the list runs.
    void Respond(Action& single, std::vector<Action>& list);
    void ResetStateAfterDisable();
    // The four callback members are filled only by SetInfoWithActions and emptied when the panel
    // closes through OnInformationClosed.
    Action _onClosedNegative;
    Action _onClosedPositive;
    std::vector<Action> _onClosedActionsNegative;
    std::vector<Action> _onClosedActionsPositive;
};

class GeneralPopup : public UserInformer {
public:
    Ref<RichText> PopupTitle;
    void SetTitle(const std::string& title);
    void PlayClick();
};

class GeneralNotification : public UserInformer {
public:
    void EnableInformation() override;
    void DisableInformation() override;
    void PlayExitAnim();
    void SetAnimTime(float time) { _animTime = time; }
    float animTime() const { return _animTime; }

private:
    // Display time in seconds, read when the notice is shown; zero or less starts no timer.
    float _animTime = 3;
};

// A stand-alone panel that only opens and closes.
class PopUpLite : public Component {
public:
    bool _closeWithAnimation = true;
    Ref<Animator> _animator;
    void ShowPopUp();
    void ClosePopUp();
    void DisablePopUpAfterAnimation();
    void PlayClick() {}

protected:
    void OnEnable() override;
};

}  // namespace spider
