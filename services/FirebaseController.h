#pragma once
// The one gate to the analytics and crash-reporting service. It lives for the whole run.
// The service can be used only once its dependency check has succeeded, so until then every
// analytics call waits in a queue of its kind and crash reports are dropped; when the check
// succeeds the queues are replayed in a fixed order. A failed check is logged and not
// retried: the facade then stays not ready for the rest of the run.
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "foundation/GameType.h"
#include "platform/analytics.h"
#include "platform/object.h"
#include "services/AnalyticsTypes.h"

namespace spider {

class FirebaseController : public Component {
public:
    // The registered facade, or nothing while none is alive.
    static FirebaseController* Instance() { return _instance.get(); }

    // Once ready, by the first rule that fits: no parameter name logs the bare event; a text
    // value logs a text parameter; else a double that is not the no-value marker a double
    // parameter; else an integer that is not the marker an integer parameter; else nothing.
    void SendCustomEvent(const std::string& eventName, const std::string& eventParam,
                         const std::string& paramValueString, double paramValueDouble, int32_t paramValueInt);
    // One text parameter per pair, in list order; no pairs logs the bare event.
    void SendCustomEventParam(const std::string& eventName, const CustomParams& customParams);
    // The state's event with "game_type" = the session's current game type, taken now.
    void SendGameEvent(GameState state);
    // The same with "game_type" = `type`: the game's own count, which a suit change made
    // during the game does not touch.
    void SendGameEvent(GameState state, GameType type);

    void SendMoneyEarnEvent(int32_t paramCount, CurrencyUsed currencyName, double currencyValue);
    void SendMoneySpendEvent(int32_t paramCount, ItemTypes itemBought, CurrencyUsed currencyName,
                             double currencyValue);
    void SendLevelUpEvent(int32_t paramCount, const std::string& characterName, int32_t level);
    void SendLevelStartEvent(int32_t paramCount, const std::string& levelName);
    void SendLevelEndEvent(int32_t paramCount, const std::string& levelName, const std::string& levelSuccess);
    void SendTutorialStartEvent();
    void SendTutorialEndEvent();
    // Ad revenue is not reported; the ad service calls this on each impression all the same.
    void SendAdImpressionEvent(int32_t paramCount, const std::string& adPlatform, const std::string& adFormat,
                               const std::string& adSource, const std::string& adUnitName,
                               const std::string& adCurrency, double adValue);

    // Crash reports: dropped until ready.
    void SetCrashlyticsLog(const std::string& log);
    void SendException(const std::exception& e);
    void SetCrashlyticsKeyValue(const std::string& key, const std::string& value);

    bool IsReady() const { return _firebaseReady; }
    void Describe(Dump& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnDependencyCheck(DependencyStatus status);
    void ReplayQueues();
    // Logs one event; a failure inside the service never reaches the caller.
    static void Log(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);

    static inline Ref<FirebaseController> _instance;
    bool _firebaseReady = false;
    bool _sendTutorialStartEvent = false;
    bool _sendTutorialEndEvent = false;
    std::vector<CustomEventParams> _customEventsToSend;
    std::vector<CustomEventCustomParams> _customEventsWithCustomParamsToSend;
    std::vector<LevelUpEventParams> _levelUpEventsToSend;
    std::vector<LevelStartEventParams> _levelStartEventsToSend;
    std::vector<LevelEndEventParams> _levelEndEventsToSend;
    std::vector<MoneyEarnEventParams> _moneyEarnEventsToSend;
    std::vector<MoneySpendEventParams> _moneySpendEventsToSend;
    std::vector<AdImpressionEventParams> _adImpressionEventsToSend;
};

}  // namespace spider
