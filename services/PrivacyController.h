#pragma once
// The privacy panel: shown when its scene starts and the player has not yet answered it. The
// answer is stored in the record (and written at once), personalised ads are asked for only
// on acceptance, and then the ad service is started.
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace spider {

class Text;

class PrivacyController : public Component {
public:
    Ref<GameObject> _privacyPolicyPanel;
    Ref<GameObject> _declineButton;
    Ref<RectTransform> _privacyContentTransform;
    Ref<RectTransform> _mascotTransform;
    Ref<RectTransform> _privacyWebsiteButtonTransform;
    Ref<Text> _privacyText;

    // Room below the last item of the scrolled content.
    static constexpr float kContentPadding = 150;

    // Opens the privacy-policy page in the browser.
    void ReadPolicyButton();
    void PolicyAcceptedButton();
    void PolicyRejectedButton();

protected:
    void Start() override;

private:
    Routine ShowPanel();
    // Stores the answer, writes the record and starts the ads.
    void Decide(bool personalised);
};

}  // namespace spider
