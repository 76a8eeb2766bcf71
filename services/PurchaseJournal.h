#pragma once
// What the purchase service has credited, kept beside the player record (which must stay in
// the format .NET reads, so it cannot hold it): the ids of every order delivered, and the one
// credit under way with the record's gold before and after it. The credit is written here
// before the record is saved, so a start after a crash at any instant can tell from the saved
// gold whether the record holds it: the gold before means it does not.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace spider {

class PurchaseJournal {
public:
    struct Credit {
        std::string orderId;
        std::string productId;
        int64_t goldBefore = 0;
        int64_t goldAfter = 0;
    };
    enum class LoadResult { Fresh, Loaded, Damaged, Unreadable };

    static std::string Path();  // purchases.journal in the data folder

    // Reads the file. A damaged one is kept as purchases.journal.bad and a fresh journal
    // started; one that cannot be read at all is left alone (the caller delivers nothing).
    LoadResult Load();
    bool Delivered(const std::string& orderId) const { return _delivered.contains(orderId); }
    const std::optional<Credit>& Pending() const { return _pending; }

    // Each writes the whole journal before it returns true; on false (the reason in
    // `error`) the file is as it was, and so is this value except after Finish: the record
    // holds that credit, so the order counts as delivered and the next write says so.
    bool Begin(const Credit& credit, std::string& error);  // the credit is about to be saved
    bool Finish(std::string& error);                       // the saved credit is delivered
    bool Abandon(std::string& error);                      // the credit was not saved

    // The text form: one "delivered ID" line per order, then "crediting ID PRODUCT BEFORE
    // AFTER" for a credit under way. Nothing for a text that is not one.
    std::string Text() const;
    static std::optional<PurchaseJournal> Parse(std::string_view text);
    // Ids and product ids are short runs of letters, digits and ". _ - :".
    static bool WellFormedId(std::string_view id);

private:
    bool Write(const PurchaseJournal& next, std::string& error);

    std::set<std::string> _delivered;
    std::optional<Credit> _pending;
};

}  // namespace spider
