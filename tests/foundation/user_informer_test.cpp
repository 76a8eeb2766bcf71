/*
 * Drives the shared popups and the timed notification of the inform canvas: which callbacks run,
 * when a panel hides and what the developer keys open. Each test starts from a fresh scene holding
 * only that canvas, answers a panel by calling its response method directly, and reads the result
 * from whether the panel's object is active. Time passes only through the fixture's steps, so the
 * order of showing, stepping and checking is what the tests measure.
 */
#include <gtest/gtest.h>

#include "foundation/InformCanvas.h"
#include "foundation/UserInformer.h"
#include "platform/input.h"
#include "scenes/InformCanvasScene.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

class PopupTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BuildScene([](Scene&) { BuildInformCanvas(); });
        canvas = InformCanvas::Inst();
        ASSERT_NE(canvas, nullptr);
    }
    // The key goes down within this step, but its release is only queued and takes effect in a
    // later one. The next Key call or StepSeconds delivers it.
    void Key(const std::string& k) {
        Input::QueueKeyDown(k);
        Step();
        Input::QueueKeyUp(k);
    }
    InformCanvas* canvas = nullptr;
};

TEST_F(PopupTest, SingleCallbackWinsOverTheListAndAnswersClearThem) {
    GeneralPopup* popup = canvas->ConfirmPopup.get();
    int single = 0, listed = 0;
    std::vector<Action> list{[&] { ++listed; }, nullptr, [&] { ++listed; }};
    // Both a single callback and a list are given for the positive answer; the single one must win
    // and the list stay unused.
    popup->SetInfoWithActions("msg", true, false, nullptr, [&] { ++single; }, nullptr, &list);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    popup->OnPositiveResponse();
    EXPECT_EQ(single, 1);
    EXPECT_EQ(listed, 0);
    EXPECT_FALSE(popup->gameObject().activeSelf());  // closed at once without animation
    popup->OnPositiveResponse();                     // the callbacks are gone
    EXPECT_EQ(single, 1);

    popup->SetInfoWithActions("msg", true, false, nullptr, nullptr, nullptr, &list);
    popup->OnPositiveResponse();
    EXPECT_EQ(listed, 2);  // empty entries are skipped
}

TEST_F(PopupTest, ACallbackThatReopensThePanelSeesItClosedAfterwards) {
    GeneralPopup* popup = canvas->InfoPopup.get();
    int second = 0;
    popup->SetInfoWithActions("first", true, false, nullptr, [&] {
        popup->SetInfoWithActions("second", true, false, nullptr, [&] { ++second; });
    });
    // The callback fills and reopens the panel while the answer is still being handled. Closing
    // comes after the callback, so it hides the second message and drops its callback too; the
    // next answer finds nothing to run.
    popup->OnPositiveResponse();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    popup->OnPositiveResponse();
    EXPECT_EQ(second, 0);
}

TEST_F(PopupTest, ExitAnimationHidesThePanelWhenItEnds) {
    GeneralPopup* popup = canvas->ConfirmPopup.get();
    popup->SetInfo("msg", true, true);
    StepSeconds(0.5);
    popup->OnNegativeResponse();
    // Still active straight after the answer, because hiding waits for the exit animation, which
    // must be over within 0.3 s.
    EXPECT_TRUE(popup->gameObject().activeSelf());
    StepSeconds(0.3);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(PopupTest, NoticeHidesAfterItsTimeCountedFromTheLastShowing) {
    GeneralNotification* notice = canvas->InfoNotification.get();
    notice->SetInfo("n", true, false);
    StepSeconds(2);
    notice->SetInfo("n", true, false);  // shown again: the timer starts over
    // At this point 4 s have passed since the first showing but 2 s since the second. The notice
    // hides within 3.1 s of a showing, so a timer left over from the first would already have
    // closed it.
    StepSeconds(2);
    EXPECT_TRUE(notice->gameObject().activeSelf());
    StepSeconds(1.1);
    EXPECT_FALSE(notice->gameObject().activeSelf());

    // A time of zero means no timer: the notice waits for an answer, then still needs a moment for
    // its closing animation.
    notice->SetAnimTime(0);
    notice->SetInfo("n", true, true);
    StepSeconds(10);
    EXPECT_TRUE(notice->gameObject().activeSelf());  // stays until answered
    notice->OnPositiveResponse();
    StepSeconds(0.5);
    EXPECT_FALSE(notice->gameObject().activeSelf());
}

TEST_F(PopupTest, DeveloperKeysDriveTheSharedPanels) {
    Step();
    Key("a");
    EXPECT_TRUE(canvas->ConfirmPopup->gameObject().activeSelf());
    EXPECT_EQ(canvas->ConfirmPopup->Info->text, "This is pop-up info.");
    Key("j");
    EXPECT_TRUE(canvas->InfoNotification->gameObject().activeSelf());
    EXPECT_EQ(canvas->InfoNotification->Info->text, "This is notif info.");
    // Enough for the notice opened by "j" to time out, so the check after "l" sees a new showing
    // and not the old one.
    StepSeconds(3.5);
    EXPECT_FALSE(canvas->InfoNotification->gameObject().activeSelf());
    Key("l");  // stays, closes without animation
    StepSeconds(5);
    EXPECT_TRUE(canvas->InfoNotification->gameObject().activeSelf());
    EXPECT_FALSE(canvas->InfoNotification->closeWithAnimation());
}

}  // namespace
}  // namespace spider
