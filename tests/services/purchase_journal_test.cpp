/*
 * Checks the purchase journal as text and then as a file. As text, what Parse accepts must come
 * back unchanged from Text, and one malformed line refuses the whole. On disk, Begin records a
 * credit and Finish turns it into a delivered purchase, which a second journal object then reads
 * back through Load. The file test also takes Load through its four answers, changing the file in
 * between.
 */
#include "services/PurchaseJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

TEST(PurchaseJournalText, ReadsWhatItWritesAndRefusesAnythingElse) {
    // A crediting line holds the purchase, the product, and the gold before and after, here 10 and
    // 3010. It is pending, so Delivered is still false for it.
    auto j = PurchaseJournal::Parse("delivered SIM.000001\ndelivered SIM.000002\ncrediting SIM.000003 com.vortel.spider.gold3 10 3010\n");
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->Delivered("SIM.000001"));
    EXPECT_TRUE(j->Delivered("SIM.000002"));
    EXPECT_FALSE(j->Delivered("SIM.000003"));
    ASSERT_TRUE(j->Pending());
    EXPECT_EQ(j->Pending()->goldBefore, 10);
    EXPECT_EQ(j->Pending()->goldAfter, 3010);
    auto again = PurchaseJournal::Parse(j->Text());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Text(), j->Text());
    // Empty text is a valid journal with nothing in it.
    EXPECT_TRUE(PurchaseJournal::Parse(""));
    // Two crediting lines are refused although each is well formed alone: at most one credit can
    // be pending.
    for (const char* bad : {"delivered", "delivered a b", "delivered <b>", "crediting X P 1", "crediting X P 1 two",
                            "crediting X P 1 2\ncrediting Y P 1 2", "granted X", "delivered SIM.1 extra"})
        EXPECT_FALSE(PurchaseJournal::Parse(bad)) << bad;
}

class PurchaseJournalFile : public testing::EngineTest {};

TEST_F(PurchaseJournalFile, ADamagedJournalIsKeptAsideAndAFreshOneStarted) {
    std::filesystem::create_directories(Files::DataFolder());
    PurchaseJournal j;
    EXPECT_EQ(j.Load(), PurchaseJournal::LoadResult::Fresh);
    std::string error;
    ASSERT_TRUE(j.Begin({"SIM.000001", "com.vortel.spider.gold1", 5, 1005}, error)) << error;
    ASSERT_TRUE(j.Finish(error)) << error;
    PurchaseJournal read;
    EXPECT_EQ(read.Load(), PurchaseJournal::LoadResult::Loaded);
    EXPECT_TRUE(read.Delivered("SIM.000001"));
    EXPECT_FALSE(read.Pending());

    std::ofstream(PurchaseJournal::Path()) << "delivered SIM.000001\n\x01garbage\n";
    PurchaseJournal damaged;
    EXPECT_EQ(damaged.Load(), PurchaseJournal::LoadResult::Damaged);
    // The good first line isn't salvaged: a damaged journal starts again empty, and the old file
    // stays under the .bad name.
    EXPECT_FALSE(damaged.Delivered("SIM.000001"));
    EXPECT_TRUE(Files::Exists(PurchaseJournal::Path() + ".bad"));

    // Whatever is at the path must go first, as a folder can't be created over a file.
    std::filesystem::remove(PurchaseJournal::Path());
    std::filesystem::create_directory(PurchaseJournal::Path());  // a folder where the file should be
    PurchaseJournal unreadable;
    EXPECT_EQ(unreadable.Load(), PurchaseJournal::LoadResult::Unreadable);
}

}  // namespace
}  // namespace spider
