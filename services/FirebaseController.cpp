/*
 * Turns game events into analytics log calls, holding them back until the service's dependency
 * check has succeeded. Awake registers the one instance and starts the check; the answer reaches
 * OnDependencyCheck on the main loop, which sets _firebaseReady and then replays what was held.
 * The replay goes through the same public Send methods that callers use, so a queueing method
 * stores its raw arguments on the first pass and builds the parameters on the second. Crash-report
 * calls test the same flag but have no queue.
 */
#include "services/FirebaseController.h"

#include <algorithm>
#include <utility>

#include "foundation/SessionDataContainer.h"
#include "platform/dump.h"
#include "platform/log.h"
#include "platform/main_thread.h"

namespace spider {
namespace {

// Gives the text sent as "game_type", so changing a string here changes the reported value. A
// value outside the listed cases comes out as its number, not as an empty text, which
// SendCustomEvent would take for a missing value.
std::string GameTypeName(GameType type) {
    switch (type) {
        case GameType::Suit_1: return "Suit_1";
        case GameType::Suit_2: return "Suit_2";
        case GameType::Suit_3: return "Suit_3";
        case GameType::Suit_4: return "Suit_4";
        case GameType::Default: return "Default";
    }
    return std::to_string(static_cast<int32_t>(type));
}

// Null marks a state without an event name, and both SendGameEvent overloads test for it before
// building a string. The names are literals, so the pointers stay valid for the whole run.
const char* GameStateEventName(GameState state) {
    switch (state) {
        case GameState::Start: return "game_start";
        case GameState::Continue: return "game_continue";
        case GameState::Lose: return "game_lose";
        case GameState::Win: return "game_win";
        case GameState::Leave: return "game_leave";
    }
    return nullptr;
}

// A value counts as present unless it equals its marker exactly, so 0 and negative amounts are
// real values: earning 0 gold still sends "value" = 0.
bool HasDouble(double v) { return v != AnalyticsNoValue::Double; }
bool HasInt(int32_t v) { return v != AnalyticsNoValue::Int; }

}  // namespace

// The money events send this text. A number outside the enum, say 7, becomes "7". The money
// senders leave the currency out when it is none, so they do not send "none".
std::string CurrencyUsedName(CurrencyUsed value) {
    switch (value) {
        case CurrencyUsed::none: return "none";
        case CurrencyUsed::gold: return "gold";
        case CurrencyUsed::gem: return "gem";
    }
    return std::to_string(static_cast<int32_t>(value));
}

// Supplies "item_name" for a spend event, with the same fallback to the plain number.
std::string ItemTypesName(ItemTypes value) {
    switch (value) {
        case ItemTypes::none: return "none";
        case ItemTypes::iap: return "iap";
        case ItemTypes::game: return "game";
        case ItemTypes::customize: return "customize";
        case ItemTypes::gift: return "gift";
    }
    return std::to_string(static_cast<int32_t>(value));
}

void FirebaseController::Awake() {
    // A second facade removes its whole game object and returns before touching the registration,
    // so the first one keeps its queues and its check.
    if (_instance && _instance.get() != this) {
        Destroy(&gameObject());
        return;
    }
    _customEventsToSend.clear();
    _customEventsWithCustomParamsToSend.clear();
    _levelUpEventsToSend.clear();
    _levelStartEventsToSend.clear();
    _levelEndEventsToSend.clear();
    _moneyEarnEventsToSend.clear();
    _moneySpendEventsToSend.clear();
    _adImpressionEventsToSend.clear();
    // From here Instance() returns this facade, and DontDestroyOnLoad carries it and its queues
    // across scene changes.
    _instance = this;
    DontDestroyOnLoad(&gameObject());
    _firebaseReady = false;

    // The answer comes on the service's thread; everything the facade owns is touched on the
    // main loop only, so the answer is handed over there.
    Ref<FirebaseController> self(this);
    // The callback holds a Ref and looks the facade up again on the main loop, because the
    // component may be gone by the time the answer arrives; the answer is then ignored.
    Analytics::CheckAndFixDependencies([self](DependencyStatus status) {
        MainThread::Post([self, status] {
            if (FirebaseController* facade = self.get()) facade->OnDependencyCheck(status);
        });
    });
}

// Only the registered facade shuts the service down. Without the test, removing a duplicate in
// Awake would stop the service for the surviving one.
void FirebaseController::OnDestroy() {
    // The run is over for the service too: end a check still under way and join its thread.
    if (_instance.get() == this) Analytics::Shutdown();
}

void FirebaseController::OnDependencyCheck(DependencyStatus status) {
    // A repeated answer after success stops here, so nothing is replayed a second time.
    if (_firebaseReady) return;
    if (status != DependencyStatus::Available) {
        Debug::LogError("Could not resolve all Firebase dependencies: " + std::string(DependencyStatusName(status)));
        return;
    }
    // Must be set before the replay: the Send methods test it, and with it still false the
    // replayed calls would go straight back into the queues.
    _firebaseReady = true;
    ReplayQueues();
    // However often the tutorial start was requested while waiting, the flag yields one event.
    // Start goes before end, and both follow the queued events.
    if (_sendTutorialStartEvent) {
        _sendTutorialStartEvent = false;
        SendTutorialStartEvent();
    }
    if (_sendTutorialEndEvent) {
        _sendTutorialEndEvent = false;
        SendTutorialEndEvent();
    }
}

// Call order is kept within a kind but not between kinds: a level start queued before a custom
// event is logged after it.
void FirebaseController::ReplayQueues() {
    // std::exchange moves the records out and leaves the member empty, so the loop walks a list
    // that no Send call can alter. The temporary list lives until the loop ends.
    for (auto& e : std::exchange(_customEventsToSend, {}))
        SendCustomEvent(e.EventName, e.EventParam, e.ParamValueString, e.ParamValueDouble, e.ParamValueInt);
    for (auto& e : std::exchange(_customEventsWithCustomParamsToSend, {}))
        SendCustomEventParam(e.EventName, e.CustomParams);
    for (auto& e : std::exchange(_levelUpEventsToSend, {})) SendLevelUpEvent(e.ParamCount, e.CharacterName, e.Level);
    for (auto& e : std::exchange(_levelStartEventsToSend, {})) SendLevelStartEvent(e.ParamCount, e.LevelName);
    for (auto& e : std::exchange(_levelEndEventsToSend, {}))
        SendLevelEndEvent(e.ParamCount, e.LevelName, e.LevelSuccess);
    for (auto& e : std::exchange(_moneyEarnEventsToSend, {}))
        SendMoneyEarnEvent(e.ParamCount, e.CurrencyName, e.CurrencyValue);
    for (auto& e : std::exchange(_moneySpendEventsToSend, {}))
        SendMoneySpendEvent(e.ParamCount, e.ItemBought, e.CurrencyName, e.CurrencyValue);
    // With the flag set this call does nothing, so the loop only empties the queue.
    for (auto& e : std::exchange(_adImpressionEventsToSend, {}))
        SendAdImpressionEvent(e.ParamCount, e.AdPlatform, e.AdFormat, e.AdSource, e.AdUnitName, e.AdCurrency,
                              e.AdValue);
}

// Catching around each single event means that, during a replay, one that throws does not stop
// those after it.
void FirebaseController::Log(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
    try {
        Analytics::LogEvent(eventName, parameters);
    } catch (...) {
        // A fault in the service costs the event, never the game.
    }
}

void FirebaseController::SendCustomEvent(const std::string& eventName, const std::string& eventParam,
                                         const std::string& paramValueString, double paramValueDouble,
                                         int32_t paramValueInt) {
    if (!_firebaseReady) {
        _customEventsToSend.push_back({eventName, eventParam, paramValueString, paramValueDouble, paramValueInt});
        return;
    }
    // The first filled slot wins and the rest are ignored: text "gold" with double 5 sends only
    // the text. The double is tried before the integer, so a caller with an integer to send must
    // put the marker in the double slot.
    if (eventParam.empty()) {
        Log(eventName, {});
    } else if (!paramValueString.empty()) {
        Log(eventName, {AnalyticsParameter::String(eventParam, paramValueString)});
    } else if (HasDouble(paramValueDouble)) {
        Log(eventName, {AnalyticsParameter::Double(eventParam, paramValueDouble)});
    } else if (HasInt(paramValueInt)) {
        Log(eventName, {AnalyticsParameter::Integer(eventParam, paramValueInt)});
    }
    // A parameter name without any value: the event is dropped.
}

void FirebaseController::SendCustomEventParam(const std::string& eventName, const CustomParams& customParams) {
    if (!_firebaseReady) {
        _customEventsWithCustomParamsToSend.push_back({eventName, customParams});
        return;
    }
    const size_t names = customParams.EventParams.size();
    const size_t values = customParams.ParamValueStrings.size();
    // The lists are compared only once ready, so a queued event warns at its replay, not at the
    // call. The warning does not hold the event back.
    if (names != values)
        Debug::LogWarning("Analytics event \"" + eventName + "\" has " + std::to_string(names) + " parameter names and " +
                          std::to_string(values) + " values; only the pairs are sent");
    std::vector<AnalyticsParameter> parameters;
    // The shorter list sets the count: 3 names and 2 values send two parameters and drop the third
    // name. The minimum also keeps the index inside both lists.
    for (size_t i = 0; i < std::min(names, values); ++i)
        parameters.push_back(AnalyticsParameter::String(customParams.EventParams[i], customParams.ParamValueStrings[i]));
    Log(eventName, parameters);
}

void FirebaseController::SendGameEvent(GameState state) {
    const SessionDataContainer* session = SessionDataContainer::Inst();
    // Without a session there is no game type to report, so the event is dropped. The error is
    // logged only for a state that has an event name.
    if (!session) {
        if (const char* eventName = GameStateEventName(state))
            Debug::LogError(std::string("No session data: the analytics event \"") + eventName + "\" was not sent");
        return;
    }
    SendGameEvent(state, session->CurrentGameType);
}

void FirebaseController::SendGameEvent(GameState state, GameType type) {
    const char* eventName = GameStateEventName(state);
    if (!eventName) return;
    // The type becomes text before any queueing, so a waiting event keeps the type it was called
    // with. Win with Suit_2 gives "game_win" with "game_type" = "Suit_2"; the markers show that
    // both numeric slots are unused.
    SendCustomEvent(eventName, "game_type", GameTypeName(type), AnalyticsNoValue::Double, AnalyticsNoValue::Int);
}

void FirebaseController::SendMoneyEarnEvent(int32_t paramCount, CurrencyUsed currencyName, double currencyValue) {
    if (!_firebaseReady) {
        _moneyEarnEventsToSend.push_back({paramCount, currencyName, currencyValue});
        return;
    }
    std::vector<AnalyticsParameter> parameters;
    // The count works only as a switch: 0 logs the bare event, and any other number lets the
    // filled slots through. With 2, gold and 50 the event carries both parameters; with 2, none
    // and 50 it carries only "value".
    if (paramCount != 0) {
        if (currencyName != CurrencyUsed::none)
            parameters.push_back(AnalyticsParameter::String("virtual_currency_name", CurrencyUsedName(currencyName)));
        if (HasDouble(currencyValue)) parameters.push_back(AnalyticsParameter::Double("value", currencyValue));
    }
    Log("earn_virtual_currency", parameters);
}

void FirebaseController::SendMoneySpendEvent(int32_t paramCount, ItemTypes itemBought, CurrencyUsed currencyName,
                                             double currencyValue) {
    if (!_firebaseReady) {
        _moneySpendEventsToSend.push_back({paramCount, itemBought, currencyName, currencyValue});
        return;
    }
    std::vector<AnalyticsParameter> parameters;
    // Each slot is tested on its own, so an item given with no currency still reports "item_name"
    // and the value.
    if (paramCount != 0) {
        if (itemBought != ItemTypes::none)
            parameters.push_back(AnalyticsParameter::String("item_name", ItemTypesName(itemBought)));
        if (currencyName != CurrencyUsed::none)
            parameters.push_back(AnalyticsParameter::String("virtual_currency_name", CurrencyUsedName(currencyName)));
        if (HasDouble(currencyValue)) parameters.push_back(AnalyticsParameter::Double("value", currencyValue));
    }
    Log("spend_virtual_currency", parameters);
}

void FirebaseController::SendLevelUpEvent(int32_t paramCount, const std::string& characterName, int32_t level) {
    if (!_firebaseReady) {
        _levelUpEventsToSend.push_back({paramCount, characterName, level});
        return;
    }
    // The list is built whatever the count says.
    std::vector<AnalyticsParameter> parameters;
    // An empty name or a marker level leaves out its own parameter only; level 0 is sent.
    if (!characterName.empty()) parameters.push_back(AnalyticsParameter::String("character", characterName));
    if (HasInt(level)) parameters.push_back(AnalyticsParameter::Integer("level", level));
    Log("level_up", parameters);
}

void FirebaseController::SendLevelStartEvent(int32_t paramCount, const std::string& levelName) {
    if (!_firebaseReady) {
        _levelStartEventsToSend.push_back({paramCount, levelName});
        return;
    }
    std::vector<AnalyticsParameter> parameters;
    // With a count of 0 or an empty name, the event is still logged, without parameters.
    if (paramCount != 0 && !levelName.empty()) parameters.push_back(AnalyticsParameter::String("level_name", levelName));
    Log("level_start", parameters);
}

void FirebaseController::SendLevelEndEvent(int32_t paramCount, const std::string& levelName,
                                           const std::string& levelSuccess) {
    if (!_firebaseReady) {
        _levelEndEventsToSend.push_back({paramCount, levelName, levelSuccess});
        return;
    }
    std::vector<AnalyticsParameter> parameters;
    // The two texts are independent: with an empty level name, "success" can still go out alone.
    if (paramCount != 0) {
        if (!levelName.empty()) parameters.push_back(AnalyticsParameter::String("level_name", levelName));
        if (!levelSuccess.empty()) parameters.push_back(AnalyticsParameter::String("success", levelSuccess));
    }
    Log("level_end", parameters);
}

void FirebaseController::SendTutorialStartEvent() {
    if (!_firebaseReady) {
        // A flag is enough because the event has no parameters to remember; OnDependencyCheck
        // clears it and calls this method again.
        _sendTutorialStartEvent = true;
        return;
    }
    Log("tutorial_begin", {});
}

void FirebaseController::SendTutorialEndEvent() {
    if (!_firebaseReady) {
        // Kept apart from the start flag, so either event can be pending without the other.
        _sendTutorialEndEvent = true;
        return;
    }
    Log("tutorial_complete", {});
}

void FirebaseController::SendAdImpressionEvent(int32_t paramCount, const std::string& adPlatform,
                                               const std::string& adFormat, const std::string& adSource,
                                               const std::string& adUnitName, const std::string& adCurrency,
                                               double adValue) {
    if (!_firebaseReady)
        _adImpressionEventsToSend.push_back({paramCount, adPlatform, adFormat, adSource, adUnitName, adCurrency, adValue});
    // Nothing is reported for an impression, now or on replay.
}

// Crash reports come from error paths: a fault in the service must not add another.
void FirebaseController::SetCrashlyticsLog(const std::string& log) {
    if (!_firebaseReady) return;
    try {
        CrashReporter::Log(log);
    } catch (...) {
    }
}

// Taken by reference, so a derived exception reaches the reporter unsliced.
void FirebaseController::SendException(const std::exception& e) {
    if (!_firebaseReady) return;
    try {
        CrashReporter::RecordException(e);
    } catch (...) {
    }
}

// A key given before readiness is not remembered; it has to be set again afterwards to reach the
// reporter.
void FirebaseController::SetCrashlyticsKeyValue(const std::string& key, const std::string& value) {
    if (!_firebaseReady) return;
    try {
        CrashReporter::SetCustomKey(key, value);
    } catch (...) {
    }
}

void FirebaseController::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("_firebaseReady", _firebaseReady);
    // Sums the records waiting in the eight queues: 2 custom events and 1 level-up show as 3.
    // Pending tutorial flags are not counted, and a successful check brings the sum to 0.
    const size_t queued = _customEventsToSend.size() + _customEventsWithCustomParamsToSend.size() +
                          _levelUpEventsToSend.size() + _levelStartEventsToSend.size() +
                          _levelEndEventsToSend.size() + _moneyEarnEventsToSend.size() +
                          _moneySpendEventsToSend.size() + _adImpressionEventsToSend.size();
    out.Set("queued", static_cast<int64_t>(queued));
}

}  // namespace spider
