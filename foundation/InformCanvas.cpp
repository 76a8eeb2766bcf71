/*
 * Polls the keyboard once per update and, for each key pressed, shows one of the shared panels
 * with a different mix of flags and callbacks. The panels are looked up afresh through the
 * InformCanvas singleton each time, and a missing one only silences its own keys.
 */
#include "foundation/InformCanvas.h"

#include "platform/input.h"

namespace spider {
namespace {
const char* const kPopupText = "This is pop-up info.";
const char* const kNotifText = "This is notif info.";
}  // namespace

void InformCanvasSample::Update() {
    InformCanvas* canvas = InformCanvas::Inst();
    if (!canvas) return;
    Action pos = [this] { PositiveAction(); }, pos2 = [this] { PositiveAction2(); };
    Action neg = [this] { NegativeAction(); }, neg2 = [this] { NegativeAction2(); };
    // Both lists are locals passed by address, so a panel must not keep the pointers after this
    // call returns.
    std::vector<Action> posList{pos, pos2}, negList{neg, neg2};

    GeneralPopup* confirm = canvas->ConfirmPopup.get();
    GeneralPopup* info = canvas->InfoPopup.get();
    GeneralNotification* infoNotif = canvas->InfoNotification.get();
    GeneralNotification* confirmNotif = canvas->ConfirmNotification.get();

    if (confirm) {
        if (Input::GetKeyDown("a")) confirm->SetInfo(kPopupText, true, true);
        // The negative action comes before the positive one, here and in the list arguments.
        if (Input::GetKeyDown("d")) confirm->SetInfoWithActions(kPopupText, true, true, neg, pos);
        if (Input::GetKeyDown("f")) confirm->SetInfoWithActions(kPopupText, true, true, nullptr, nullptr, &negList, &posList);
        if (Input::GetKeyDown("g")) confirm->SetInfoWithActions(kPopupText, true, true, nullptr, pos, &negList, nullptr);
        if (Input::GetKeyDown("h")) confirm->SetInfoWithActions(kPopupText, true, true, nullptr, nullptr, &negList, nullptr);
    }
    if (info) {
        if (Input::GetKeyDown("z")) info->SetInfo(kPopupText, true, true);
        if (Input::GetKeyDown("x")) info->SetInfoWithActions(kPopupText, true, true, neg, pos);
        if (Input::GetKeyDown("c")) {
            // With false as the first flag, the panel is enabled by the separate call that
            // follows.
            info->SetInfoWithActions(kPopupText, false, true, neg, pos);
            info->EnableInformation();
        }
    }
    if (infoNotif) {
        if (Input::GetKeyDown("j")) infoNotif->SetInfo(kNotifText, true, true);
        if (Input::GetKeyDown("l")) {
            // Set before SetInfo so that the new time already holds when the notification is
            // filled in.
            infoNotif->SetAnimTime(-1);
            infoNotif->SetInfo(kNotifText, true, false);
        }
    }
    if (confirmNotif && Input::GetKeyDown("k"))
        confirmNotif->SetInfoWithActions(kNotifText, true, true, nullptr, nullptr, &negList, &posList);
}

}  // namespace spider
