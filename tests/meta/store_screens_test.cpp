// The store screens in process: which screen answers an outcome, and a gold store whose tile
// count does not match the packs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/UltimateScript.h"
#include "foundation/UserInformer.h"
#include "meta/InAppPurchaseStore.h"
#include "meta/StoreItem.h"
#include "platform/rich_text.h"
#include "platform/service_settings.h"
#include "platform/ui.h"
#include "services/IAPInitializer.h"
#include "services/Purchaser.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

// These tests press store tiles and check which popup opens and whether the player's gold changes.
// Build writes the purchase settings to services.json, reloads them, creates the service objects,
// a gold store and a swap offer, then waits until the purchaser is ready. Each store has its own
// popup, so a result shown on the wrong screen can be told apart. A test must call Build before it
// touches the pointers below.
class StoreScreensTest : public testing::EngineTest {
protected:
    // The popup is left hidden, so finding it active later means that something opened it during
    // the test.
    GeneralPopup* Popup(const std::string& name) {
        GameObject* g = GameObject::Create(name);
        auto* popup = g->AddComponent<GeneralPopup>();
        popup->PopupTitle = GameObject::Create("Title", &g->transform())->AddComponent<RichText>();
        popup->Info = GameObject::Create("Info", &g->transform())->AddComponent<RichText>();
        g->SetActive(false);
        return popup;
    }
    // The tile gets its button and price label before it joins the store's list. Tiles keep their
    // creation order there.
    template <typename Item>
    Item* Tile(InAppPurchaseParent& store) {
        GameObject* g = GameObject::Create("Tile", &store.transform());
        auto* item = g->AddComponent<Item>();
        item->_purchaseButton = GameObject::Create("OnPurchasePressed", &g->transform())->AddComponent<Button>();
        item->_itemPriceText = GameObject::Create("Price", &g->transform())->AddComponent<RichText>();
        store._storeItems.emplace_back(item);
        return item;
    }
    // The service ready, a gold store of `goldTiles` tiles and the swap offer, both enabled.
    void Build(int goldTiles, const std::string& settings = R"({ "fetch_seconds": 0.1, "result_seconds": 0.1 })") {
        // The temporary stream is closed at the end of this statement, so the whole file is on
        // disk before Reload reads it. `settings` is the JSON object placed under "purchases".
        std::ofstream(DataDir() / "services.json") << R"({ "purchases": )" + settings + " }";
        ServiceSettings::Reload();
        BuildScene([&](Scene&) {
            GameObject::Create("Root")->AddComponent<UltimateScript>();
            GameObject::Create("Purchaser")->AddComponent<Purchaser>();
            GameObject::Create("IAPInitializer")->AddComponent<IAPInitializer>();
            goldPopup_ = Popup("GoldPopup");
            offerPopup_ = Popup("OfferPopup");
            gold_ = GameObject::Create("GoldStore")->AddComponent<GoldStoreController>();
            gold_->_infoPopup = goldPopup_;
            for (int i = 0; i < goldTiles; ++i) goldItems_.push_back(Tile<GoldStoreItem>(*gold_));
            offer_ = GameObject::Create("SwapOffer")->AddComponent<PowerUpIAPStore>();
            offer_->_powerUpStoreType = StoreType::PowerUp_Swap;
            offer_->_infoPopup = offerPopup_;
            Tile<PowerUpStoreItem>(*offer_);
        });
        // Longer than the 0.1 s fetch time in the settings, so the products have arrived before a
        // test presses anything.
        StepSeconds(0.3);
        ASSERT_TRUE(Purchaser::Inst()->HasInitialized());
    }

    GeneralPopup* goldPopup_ = nullptr;
    GeneralPopup* offerPopup_ = nullptr;
    GoldStoreController* gold_ = nullptr;
    PowerUpIAPStore* offer_ = nullptr;
    std::vector<GoldStoreItem*> goldItems_;
};

TEST_F(StoreScreensTest, AFailureShowsOnTheScreenOfTheOngoingKindOnly) {
    Build(6, R"({ "fetch_seconds": 0.1, "result_seconds": 0.1, "result": "declined" })");
    ASSERT_EQ(goldItems_[2]->_itemPriceText->text, "$2.99");
    goldItems_[2]->OnPurchasePressed();
    // The result is due after 0.1 s, so the declined outcome has been delivered by now.
    StepSeconds(0.2);
    EXPECT_TRUE(goldPopup_->gameObject().activeSelf());
    EXPECT_EQ(goldPopup_->PopupTitle->text, "PURCHASE FAILED");
    EXPECT_FALSE(offerPopup_->gameObject().activeSelf());
    // A default-constructed record gives the starting gold, so the check holds whatever that
    // amount is.
    EXPECT_EQ(UltimateScript::Inst()->PlayerData().PlayerGold, PlayerSaveData().PlayerGold);
}

TEST_F(StoreScreensTest, AGoldStoreWithATileCountOtherThanSixStaysEmptyAndCannotSell) {
    Build(5);
    for (GoldStoreItem* item : goldItems_) {
        EXPECT_TRUE(item->GetProductId().empty());
        EXPECT_EQ(item->_itemPriceText->text, "");
        // Pressing a tile without a product must start nothing. The wait below outlasts the 0.1 s
        // result time, so a purchase that had begun would have shown a popup or changed the gold
        // by then.
        item->OnPurchasePressed();
    }
    StepSeconds(0.3);
    EXPECT_FALSE(goldPopup_->gameObject().activeSelf());
    EXPECT_EQ(UltimateScript::Inst()->PlayerData().PlayerGold, PlayerSaveData().PlayerGold);
}

}  // namespace
}  // namespace spider
