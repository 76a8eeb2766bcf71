/*
 * Keeps the journal as a small text file that is rewritten whole on each change. Begin, Finish and
 * Abandon each alter a copy and pass it to Write, which replaces the file first and this value
 * second, so memory does not run ahead of the disk; a failed Finish is the one exception. Load
 * goes the other way through Parse and tells the caller whether the journal can be used.
 */
#include "services/PurchaseJournal.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"

namespace spider {
namespace {

constexpr uint64_t kMaxJournalBytes = uint64_t{4} << 20;

// The whole word must be a number that fits: "1500" gives 1500, while "12x", "+5", an empty word
// and a value beyond the int64_t range give nothing.
std::optional<int64_t> Number(const std::string& word) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return v;
}

}  // namespace

std::string PurchaseJournal::Path() { return Files::DataFolder() + "/purchases.journal"; }

// Parse splits each line at white space, so an id holding a space or a line break would make the
// written file fail to parse at the next load. The allowed characters rule out both.
bool PurchaseJournal::WellFormedId(std::string_view id) {
    if (id.empty() || id.size() > 200) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-' || c == ':';
        if (!ok) return false;
    }
    return true;
}

std::string PurchaseJournal::Text() const {
    std::string out;
    for (const std::string& id : _delivered) out += "delivered " + id + "\n";
    if (_pending)
        out += "crediting " + _pending->orderId + " " + _pending->productId + " " + std::to_string(_pending->goldBefore) +
               " " + std::to_string(_pending->goldAfter) + "\n";
    return out;
}

std::optional<PurchaseJournal> PurchaseJournal::Parse(std::string_view text) {
    PurchaseJournal j;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.size() == 2 && w[0] == "delivered" && WellFormedId(w[1])) {
            j._delivered.insert(w[1]);
        } else if (w.size() == 5 && w[0] == "crediting" && !j._pending && WellFormedId(w[1]) && WellFormedId(w[2])) {
            auto before = Number(w[3]), after = Number(w[4]);
            if (!before || !after) return std::nullopt;
            j._pending = Credit{w[1], w[2], *before, *after};
        } else {
            // One bad line rejects the whole text, and so does a second "crediting" line, since
            // there is room for one credit under way. An empty text is valid and gives an empty
            // journal.
            return std::nullopt;
        }
    }
    return j;
}

PurchaseJournal::LoadResult PurchaseJournal::Load() {
    *this = PurchaseJournal();
    const std::string path = Path();
    ReadResult read = Files::Read(path, kMaxJournalBytes);
    if (read.status == ReadStatus::NotFound) return LoadResult::Fresh;
    if (!read.ok()) {
        Debug::LogError("The purchase journal " + path + " cannot be read (" + read.error +
                        "); no purchase is delivered in this run");
        return LoadResult::Unreadable;
    }
    if (auto parsed = Parse(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()))) {
        *this = std::move(*parsed);
        return LoadResult::Loaded;
    }
    std::string error;
    // The damaged bytes are copied aside before the caller goes on, because the next Write
    // replaces the original. If the copy fails, Unreadable stops deliveries and with them that
    // write.
    const std::string aside = path + ".bad";
    if (!Files::WriteAtomic(aside, read.bytes, error)) {
        Debug::LogError("The purchase journal " + path + " is damaged and could not be kept aside (" + error +
                        "); no purchase is delivered in this run");
        return LoadResult::Unreadable;
    }
    Debug::LogError("The purchase journal " + path + " is damaged; it was kept as " + aside + " and a fresh one started");
    return LoadResult::Damaged;
}

bool PurchaseJournal::Write(const PurchaseJournal& next, std::string& error) {
    const std::string text = next.Text();
    if (!Files::WriteAtomic(Path(), std::vector<uint8_t>(text.begin(), text.end()), error)) return false;
    *this = next;
    return true;
}

bool PurchaseJournal::Begin(const Credit& credit, std::string& error) {
    PurchaseJournal next = *this;
    next._pending = credit;
    return Write(next, error);
}

bool PurchaseJournal::Finish(std::string& error) {
    PurchaseJournal next = *this;
    // The order moves from pending to delivered in a single write, so the file does not pass
    // through a state that knows nothing of it.
    if (next._pending) next._delivered.insert(next._pending->orderId);
    next._pending.reset();
    if (Write(next, error)) return true;
    *this = std::move(next);  // the record holds the credit: the next write carries it
    return false;
}

bool PurchaseJournal::Abandon(std::string& error) {
    PurchaseJournal next = *this;
    next._pending.reset();
    return Write(next, error);
}

}  // namespace spider
