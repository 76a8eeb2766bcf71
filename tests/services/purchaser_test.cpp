// The purchase facade over the simulated store, in process: its states through connection,
// product fetch, failures and drops, price queries, and what a start finds in the journal.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/UltimateScript.h"
#include "platform/app_store.h"
#include "platform/service_settings.h"
#include "services/ConstantsIAP.h"
#include "services/IAPInitializer.h"
#include "services/Purchaser.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

class PurchaserTest : public testing::EngineTest {
protected:
    // The settings must be on disk before Reload reads them; the temporary stream closes at the
    // end of its statement, which sees to that. The counters return to zero because one test calls
    // Start several times.
    void Start(const std::string& settings = "{}") {
        std::ofstream(DataDir() / "services.json") << R"({ "purchases": )" + settings + " }";
        ServiceSettings::Reload();
        BuildScene([&](Scene&) {
            GameObject::Create("Root")->AddComponent<UltimateScript>();
            GameObject::Create("Purchaser")->AddComponent<Purchaser>();
        });
        p_ = Purchaser::Inst();
        ASSERT_NE(p_, nullptr);
        pricesReady_ = failed_ = success_ = 0;
        p_->ProductPricesReady.AddListener([this] { ++pricesReady_; });
        p_->PurchaseFailed.AddListener([this] { ++failed_; });
        p_->PurchaseSuccess.AddListener([this] { ++success_; });
    }
    // A scene start with the purchase starter.
    void SceneStart() {
        GameObject::Create("IAPInitializer")->AddComponent<IAPInitializer>();
        Step(2);
    }
    // Counts log lines by plain text search, so it relies on the log writing kind directly before
    // name, without spaces. Each comparison adds 0 or 1.
    int Calls(const std::string& name) const {
        int n = 0;
        std::ifstream in(AppStore::LogPath());
        for (std::string line; std::getline(in, line);) n += line.find("\"kind\":\"call\",\"name\":\"" + name + "\"") != std::string::npos;
        return n;
    }
    Purchaser* p_ = nullptr;
    int pricesReady_ = 0, failed_ = 0, success_ = 0;
};

const std::string kGold1 = "com.vortel.spider.gold1";

// The settings price just two of the products, gold1 and gold2, which leaves gold3 as the one the
// store doesn't offer.
TEST_F(PurchaserTest, ConnectsOnceFetchesTheSevenProductsAndAnswersPrices) {
    Start(R"({ "fetch_seconds": 1, "prices": { "com.vortel.spider.gold1": 0.99, "com.vortel.spider.gold2": 2 } })");
    EXPECT_FALSE(p_->HasInitialized());
    SceneStart();
    // The fetch takes a second and SceneStart runs two frames, so the purchaser is still waiting
    // here.
    EXPECT_TRUE(p_->WaitingInitialize());
    SceneStart();  // a second scene start while connecting does nothing
    EXPECT_EQ(Calls("connect"), 1);
    EXPECT_FALSE(p_->GetLocalizedPriceString(kGold1));
    StepSeconds(1.1);
    ASSERT_TRUE(p_->HasInitialized());
    EXPECT_FALSE(p_->WaitingInitialize());
    EXPECT_EQ(pricesReady_, 1);
    EXPECT_EQ(p_->GetLocalizedPriceString(kGold1), "$0.99");
    // The numeric price is in millionths of the currency unit: 0.99 gives 990000.
    EXPECT_EQ(p_->GetLocalizedPrice(kGold1), 990000);
    EXPECT_EQ(p_->GetLocalizedCurrencySymbol("com.vortel.spider.gold2"), "USD");
    // Not offered by the store, or not registered: no price, and a purchase fails at once.
    EXPECT_FALSE(p_->GetLocalizedPriceString("com.vortel.spider.gold3"));
    // Without a price the number is 0, while the string query above gives an empty result.
    EXPECT_EQ(p_->GetLocalizedPrice("com.example.other"), 0);
    p_->BuyProduct("com.vortel.spider.gold3", StoreType::PowerUp_Swap);
    EXPECT_EQ(failed_, 1);
    // The place the purchase was started from is kept even though the purchase failed before
    // reaching the store.
    EXPECT_EQ(p_->OngoingPurchaseStoreType(), StoreType::PowerUp_Swap);
    EXPECT_EQ(Calls("purchase"), 0);
    // Registering again while ready reports the prices at once, without a fetch.
    p_->StartInitializeProducts(ConstantsIAP::AllProductIds());
    EXPECT_EQ(pricesReady_, 2);
    EXPECT_EQ(Calls("fetch_products"), 1);
}

TEST_F(PurchaserTest, AFailedOrDroppedConnectionLeavesItFailedUntilTheNextSceneStart) {
    // One case breaks the fetch and two break the connection; all must end in the same state,
    // neither ready nor waiting.
    for (const char* how : {R"({ "connect": "fail" })", R"({ "fetch": "fail" })", R"({ "connect": "drop" })"}) {
        SCOPED_TRACE(how);
        // The fixture is set up again for each case, so the log starts empty and the connect count
        // at the end is 2 every time: the failed attempt and the retry.
        Engine::Reset();
        TearDown();
        SetUp();
        Start(how);
        SceneStart();
        StepSeconds(1.5);
        EXPECT_FALSE(p_->HasInitialized());
        EXPECT_FALSE(p_->WaitingInitialize());
        EXPECT_EQ(pricesReady_, 0);
        // No frame runs between the purchase and the check: without a ready store the failure is
        // reported inside the call.
        p_->BuyProduct(kGold1, StoreType::Menu_Gold);
        EXPECT_EQ(failed_, 1);
        // The next scene start tries again, and with a working store gets ready.
        std::string error;
        // Both keys are set to ok, so the same lines mend whichever one the case had broken.
        ASSERT_TRUE(ServiceSettings::Set("purchases", "connect", "ok", error));
        ASSERT_TRUE(ServiceSettings::Set("purchases", "fetch", "ok", error));
        SceneStart();
        StepSeconds(1.5);
        EXPECT_TRUE(p_->HasInitialized());
        EXPECT_EQ(Calls("connect"), 2);
    }
}

// Settling brings the gold to the amount the journal gives for after the credit, 3010, and doesn't
// add 3000 again. A record already at 3010 therefore stays there, and one still at 10 is raised to
// 3010, so the buyer is credited once in both cases.
TEST_F(PurchaserTest, AStartSettlesACreditThatACrashLeftInTheJournal) {
    struct Case {
        const char* label;
        int64_t savedGold;
        int64_t expected;
    };
    for (const Case c : {Case{"the record holds it", 3010, 3010}, Case{"the record does not", 10, 3010}}) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        TearDown();
        SetUp();
        std::filesystem::create_directories(DataDir());
        // The state a crash leaves between Begin and Finish: the credit is written down but not
        // marked delivered.
        std::ofstream(DataDir() / "purchases.journal") << "crediting SIM.000001 com.vortel.spider.gold3 10 3010\n";
        BuildScene([&](Scene&) { GameObject::Create("Root")->AddComponent<UltimateScript>(); }, 101);
        // The journal and the saved gold must both be in place before the Purchaser is added,
        // because it settles the credit as it is added; the check below runs without a Step.
        UltimateScript::Inst()->PlayerData().PlayerGold = c.savedGold;
        GameObject::Create("Purchaser")->AddComponent<Purchaser>();
        EXPECT_EQ(UltimateScript::Inst()->PlayerData().PlayerGold, c.expected);
        std::ifstream in(DataDir() / "purchases.journal");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The crediting line has become a delivered one, so the next start finds nothing pending
        // to settle.
        EXPECT_EQ(text, "delivered SIM.000001\n");
    }
}

}  // namespace
}  // namespace spider
