/*
 * Turns a player record into comparable text and builds a filled record to compare. RecordText
 * walks the table from RecordFields, std::visit hands the typed member to the matching Line
 * overload, and Put appends the line. The table's order matters twice: it is the order of the
 * output, and SampleRecord reaches the statistics by index. Two records give the same text when
 * their values match and their moves share card lists in the same pattern, wherever those lists
 * lie in memory.
 */
#pragma once
// The player record as canonical text, in the form the .NET record tool's `dump` prints:
// one line per member in declaration order, list elements on lines of their own, floats as
// their bits, card lists numbered by first appearance so that shared lists show. And a
// sample record whose members are all away from their construction values.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "foundation/PlayerSaveData.h"

namespace spider::test {

using RecordMember =
    std::variant<int32_t PlayerSaveData::*, int64_t PlayerSaveData::*, float PlayerSaveData::*, bool PlayerSaveData::*,
                 std::string PlayerSaveData::*, DateTime PlayerSaveData::*, std::vector<int32_t> PlayerSaveData::*,
                 IntGrid PlayerSaveData::*, std::vector<Move> PlayerSaveData::*, std::vector<Task> PlayerSaveData::*>;

// Ties a printed name to its member. A member of a new type needs an alternative in the variant
// and a Line overload that takes it.
struct RecordField {
    const char* name;
    RecordMember member;
};

// Kept apart from the codec's own table on purpose: the dump comparison with the .NET
// side then checks the codec's names and order rather than repeating them.
inline const std::vector<RecordField>& RecordFields() {
    using R = PlayerSaveData;
    using F = RecordField;
    // Built on the first call and then reused. SampleRecord fills indexes 9 to 64, totalWin_1 to
    // BestScore_4_S1, so an entry inserted, removed or moved up to there means adjusting its loop.
    static const std::vector<RecordField> fields = {
        F{"UltimateVersion", &R::UltimateVersion},
        F{"PlayerName", &R::PlayerName},
        F{"PlayerGold", &R::PlayerGold},
        F{"PlayerLevel", &R::PlayerLevel},
        F{"PlayerXP", &R::PlayerXP},
        F{"fillAmount", &R::fillAmount},
        F{"lastTimeEntered", &R::lastTimeEntered},
        F{"FirstEnter", &R::FirstEnter},
        F{"Avatar", &R::Avatar},
        F{"totalWin_1", &R::totalWin_1},
        F{"totalWin_2", &R::totalWin_2},
        F{"totalWin_3", &R::totalWin_3},
        F{"totalWin_4", &R::totalWin_4},
        F{"totalGame_1", &R::totalGame_1},
        F{"totalGame_2", &R::totalGame_2},
        F{"totalGame_3", &R::totalGame_3},
        F{"totalGame_4", &R::totalGame_4},
        F{"minTime_1", &R::minTime_1},
        F{"minTime_2", &R::minTime_2},
        F{"minTime_3", &R::minTime_3},
        F{"minTime_4", &R::minTime_4},
        F{"maxTime_1", &R::maxTime_1},
        F{"maxTime_2", &R::maxTime_2},
        F{"maxTime_3", &R::maxTime_3},
        F{"maxTime_4", &R::maxTime_4},
        F{"minMove_1", &R::minMove_1},
        F{"minMove_2", &R::minMove_2},
        F{"minMove_3", &R::minMove_3},
        F{"minMove_4", &R::minMove_4},
        F{"maxMove_1", &R::maxMove_1},
        F{"maxMove_2", &R::maxMove_2},
        F{"maxMove_3", &R::maxMove_3},
        F{"maxMove_4", &R::maxMove_4},
        F{"BestScore_1", &R::BestScore_1},
        F{"BestScore_2", &R::BestScore_2},
        F{"BestScore_3", &R::BestScore_3},
        F{"BestScore_4", &R::BestScore_4},
        F{"totalWin_1_S1", &R::totalWin_1_S1},
        F{"totalWin_2_S1", &R::totalWin_2_S1},
        F{"totalWin_3_S1", &R::totalWin_3_S1},
        F{"totalWin_4_S1", &R::totalWin_4_S1},
        F{"totalGame_1_S1", &R::totalGame_1_S1},
        F{"totalGame_2_S1", &R::totalGame_2_S1},
        F{"totalGame_3_S1", &R::totalGame_3_S1},
        F{"totalGame_4_S1", &R::totalGame_4_S1},
        F{"minTime_1_S1", &R::minTime_1_S1},
        F{"minTime_2_S1", &R::minTime_2_S1},
        F{"minTime_3_S1", &R::minTime_3_S1},
        F{"minTime_4_S1", &R::minTime_4_S1},
        F{"maxTime_1_S1", &R::maxTime_1_S1},
        F{"maxTime_2_S1", &R::maxTime_2_S1},
        F{"maxTime_3_S1", &R::maxTime_3_S1},
        F{"maxTime_4_S1", &R::maxTime_4_S1},
        F{"minMove_1_S1", &R::minMove_1_S1},
        F{"minMove_2_S1", &R::minMove_2_S1},
        F{"minMove_3_S1", &R::minMove_3_S1},
        F{"minMove_4_S1", &R::minMove_4_S1},
        F{"maxMove_1_S1", &R::maxMove_1_S1},
        F{"maxMove_2_S1", &R::maxMove_2_S1},
        F{"maxMove_3_S1", &R::maxMove_3_S1},
        F{"maxMove_4_S1", &R::maxMove_4_S1},
        F{"BestScore_1_S1", &R::BestScore_1_S1},
        F{"BestScore_2_S1", &R::BestScore_2_S1},
        F{"BestScore_3_S1", &R::BestScore_3_S1},
        F{"BestScore_4_S1", &R::BestScore_4_S1},
        F{"SavedDeck", &R::SavedDeck},
        F{"InPileIndex", &R::InPileIndex},
        F{"CardsInColumns", &R::CardsInColumns},
        F{"ColumnsCardCount", &R::ColumnsCardCount},
        F{"ColumnsClosedCardCount", &R::ColumnsClosedCardCount},
        F{"anyOngoingGame", &R::anyOngoingGame},
        F{"savedGameType", &R::savedGameType},
        F{"SavedCompletedSet", &R::SavedCompletedSet},
        F{"CompletedSetCount", &R::CompletedSetCount},
        F{"savedMoveList", &R::savedMoveList},
        F{"savedGameScore", &R::savedGameScore},
        F{"savedGameTime", &R::savedGameTime},
        F{"savedGameMoves", &R::savedGameMoves},
        F{"savedGameMode", &R::savedGameMode},
        F{"playerLevelUp", &R::playerLevelUp},
        F{"Tasks", &R::Tasks},
        F{"SendNotification", &R::SendNotification},
        F{"LeftHanded", &R::LeftHanded},
        F{"IsSoundOpen", &R::IsSoundOpen},
        F{"EmptyColumnDistribute", &R::EmptyColumnDistribute},
        F{"CardBackground", &R::CardBackground},
        F{"CardFront", &R::CardFront},
        F{"Background", &R::Background},
        F{"ShowPersonalizedAds", &R::ShowPersonalizedAds},
        F{"PrivacyPolicyDecided", &R::PrivacyPolicyDecided},
        F{"ForcedToAcceptPolicy", &R::ForcedToAcceptPolicy},
        F{"HasRated", &R::HasRated},
        F{"IsLanguageDecided", &R::IsLanguageDecided},
        F{"LanguageIndex", &R::LanguageIndex},
    };
    return fields;
}

// Holds the state of one dump. The static type of the member selects the Line overload, so a bool
// prints as true or false and not as a number.
class RecordText {
public:
    // Clears both text and numbering, so one object can print several records in turn. With old
    // card numbers left in place, a second record would not start at #1, and a new list at a freed
    // list's address would take over its number.
    std::string operator()(const PlayerSaveData& d) {
        out_.clear();
        cards_.clear();
        for (const RecordField& f : RecordFields())
            std::visit([&](auto m) { Line(f.name, d.*m); }, f.member);
        return out_;
    }

private:
    std::string out_;
    // Card list address to number. The addresses hold good as keys because the record being
    // printed keeps its lists alive during the call.
    std::map<const void*, int> cards_;

    static std::string Text(const std::string& s) {
        std::string t = "\"";
        for (char c : s) {
            if (c == '"' || c == '\\') {
                t += '\\';
                t += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                // Six characters and the terminator need seven bytes. The test above compares as
                // unsigned because, where char is signed, UTF-8 bytes are negative and would count
                // as control characters.
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                t += buf;
            } else {
                t += c;
            }
        }
        return t + "\"";
    }
    static std::string Date(const DateTime& t) {
        return "d:" + std::to_string(t.ticks) + ":" + std::to_string(static_cast<int>(t.kind));
    }
    // Joins the first count elements with commas; zero gives an empty string. count must not
    // exceed the size, since the elements are read unchecked.
    static std::string Ints(const std::vector<int32_t>& v, size_t count) {
        std::string s;
        for (size_t i = 0; i < count; ++i) s += (i ? "," : "") + std::to_string(v[i]);
        return s;
    }

    void Put(const std::string& name, const std::string& value) { out_ += name + "=" + value + "\n"; }
    void Line(const std::string& name, int32_t v) { Put(name, std::to_string(v)); }
    void Line(const std::string& name, int64_t v) { Put(name, std::to_string(v)); }
    void Line(const std::string& name, bool v) { Put(name, v ? "true" : "false"); }
    void Line(const std::string& name, float v) {
        uint32_t bits;
        // Copying the bits avoids decimal rounding, which could hide a difference: 0.8125 prints
        // as f:3f500000, and 0.0 and -0.0 give different lines.
        std::memcpy(&bits, &v, sizeof bits);
        char buf[16];
        std::snprintf(buf, sizeof buf, "f:%08x", bits);
        Put(name, buf);
    }
    void Line(const std::string& name, const std::string& v) { Put(name, Text(v)); }
    void Line(const std::string& name, const DateTime& v) { Put(name, Date(v)); }
    void Line(const std::string& name, const std::vector<int32_t>& v) {
        Put(name, "[" + std::to_string(v.size()) + "]:" + Ints(v, v.size()));
    }
    void Line(const std::string& name, const IntGrid& g) {
        Put(name, "[" + std::to_string(g.rows) + "," + std::to_string(g.cols) + "]:" + Ints(g.values, g.values.size()));
    }
    // A card list is written out where it first appears, for example #1[13,14], and a later move
    // holding the same list prints just #1. Equal contents in separate lists get separate numbers.
    // A missing list prints null, an empty one #2[].
    void Line(const std::string& name, const std::vector<Move>& moves) {
        Put(name, "list " + std::to_string(moves.size()));
        for (size_t i = 0; i < moves.size(); ++i) {
            const Move& m = moves[i];
            std::string cards = "null";
            if (m._cardGroup) {
                // The number is worked out from the size before the insertion, so the first list
                // gets 1. try_emplace leaves an existing entry alone and tells through fresh
                // whether this is the first sighting.
                auto [it, fresh] = cards_.try_emplace(m._cardGroup.get(), static_cast<int>(cards_.size()) + 1);
                cards = "#" + std::to_string(it->second);
                if (fresh) cards += "[" + Ints(*m._cardGroup, m._cardGroup->size()) + "]";
            }
            Put(name + "[" + std::to_string(i) + "]",
                "type=" + std::to_string(static_cast<int>(m._moveType)) + " base=" + std::to_string(m._baseColumn) +
                    " target=" + std::to_string(m._targetColumn) + " cards=" + cards +
                    " last=" + (m._isLastCardOpened ? "true" : "false"));
        }
    }
    void Line(const std::string& name, const std::vector<Task>& tasks) {
        Put(name, "list " + std::to_string(tasks.size()));
        for (size_t i = 0; i < tasks.size(); ++i) {
            const Task& t = tasks[i];
            Put(name + "[" + std::to_string(i) + "]",
                "id=" + std::to_string(t.Id()) + " progress=" + std::to_string(t.CurrentProgress()) + " date=" + Date(t.Date()) +
                    " type=" + std::to_string(static_cast<int>(t.GetTaskType())));
        }
    }
};

inline std::string Text(const PlayerSaveData& d) { return RecordText()(d); }

// Every member away from its construction value. The undo history mixes records without
// cards, empty card lists, and lists shared with a record three back.
inline PlayerSaveData SampleRecord(int moveCount = 500) {
    PlayerSaveData d;
    d.PlayerName = "\xc3\x85sa \xe7\x8e\xa9\xe5\xae\xb6 \"x\"\\\t!";
    d.PlayerGold = -42;
    d.PlayerLevel = 17;
    d.PlayerXP = int64_t{1} << 40;
    d.fillAmount = 0.8125f;
    // The extra ticks fall inside a second, so a conversion that keeps whole seconds is noticed.
    d.lastTimeEntered = DateTime{DateTime::FromCivil(2025, 1, 2, 3, 4, 5).ticks + 4321, DateTimeKind::Local};
    d.FirstEnter = false;
    d.Avatar = 3;
    const auto& fields = RecordFields();
    // Values come from the index, so swapped members show: at index 9 an integer becomes 903 and a
    // float 13.8. A member of another type in this range would stay as constructed.
    for (size_t k = 9; k <= 64; ++k) {  // the statistics
        if (auto m = std::get_if<int32_t PlayerSaveData::*>(&fields[k].member)) d.*(*m) = static_cast<int32_t>(100 * k + 3);
        if (auto m = std::get_if<float PlayerSaveData::*>(&fields[k].member)) d.*(*m) = static_cast<float>(k) * 1.5f + 0.3f;
    }
    d.SavedDeck.resize(52);
    // 7 and 52 share no factor, so 0 to 51 appear once each, out of order: 0, 7, 14 and so on,
    // with index 8 wrapping to 4.
    for (int i = 0; i < 52; ++i) d.SavedDeck[static_cast<size_t>(i)] = (i * 7) % 52;
    d.InPileIndex = 44;
    // Rows start 200 apart and hold 104 cells, so no two cells are equal and swapped rows and
    // columns show: cell (1, 0) is 200, cell (0, 1) is 1.
    for (int c = 0; c < 10; ++c)
        for (int p = 0; p < 104; ++p) d.CardsInColumns.at(c, p) = c * 200 + p;
    for (int c = 0; c < 10; ++c) {
        d.ColumnsCardCount[static_cast<size_t>(c)] = 3 + c;
        d.ColumnsClosedCardCount[static_cast<size_t>(c)] = c % 3;
    }
    d.anyOngoingGame = true;
    d.savedGameType = 2;
    for (int i = 0; i < 104; ++i) d.SavedCompletedSet[static_cast<size_t>(i)] = (i * 11) % 104;
    d.CompletedSetCount = 3;
    for (int i = 0; i < moveCount; ++i) {
        Move m;
        m._moveType = static_cast<MoveType>(i % 3);
        m._baseColumn = i % 10;
        m._targetColumn = (i * 7) % 10;
        m._isLastCardOpened = i % 3 == 1;
        // Tested first, so moves 4, 13, 22 and so on have no cards whatever the next condition
        // says.
        if (i % 9 == 4) {
            m._cardGroup = nullptr;
        } else if (i % 6 == 1 && i >= 3 && d.savedMoveList[static_cast<size_t>(i - 3)]._cardGroup) {
            // Copies the pointer, so both moves own one list. This first happens at move 19, with
            // the list of move 16; move 7 finds null at 4 and gets its own. A history shorter than
            // 20 moves has no shared list.
            m._cardGroup = d.savedMoveList[static_cast<size_t>(i - 3)]._cardGroup;
        } else {
            // The length is 0 for even i and 7 for odd i: move 1 gets 13 to 19, move 2 an empty
            // list that is still not null.
            m._cardGroup = std::make_shared<std::vector<int32_t>>();
            for (int j = 0; j < (i * 7) % 14; ++j) m._cardGroup->push_back((i * 13 + j) % 104);
        }
        d.savedMoveList.push_back(m);
    }
    d.savedGameScore = 777;
    d.savedGameTime = 98.25f;
    d.savedGameMoves = moveCount;
    d.savedGameMode = 1;
    d.playerLevelUp = true;
    // The three tasks carry different date kinds, so a lost kind shows in the text.
    d.Tasks.emplace_back(21, 2, DateTime::FromCivil(2025, 1, 1, 7, 30, 0, DateTimeKind::Local), TaskType::WinGame_Suit_1);
    d.Tasks.emplace_back(22, 0, DateTime::FromCivil(2024, 12, 31, 23, 0, 0, DateTimeKind::Utc), TaskType::WinGame_Suit_3);
    d.Tasks.emplace_back(23, 5, DateTime::FromCivil(2025, 1, 2, 0, 0, 1, DateTimeKind::Unspecified), TaskType::WinGameGeneral);
    d.SendNotification = false;
    d.LeftHanded = true;
    d.IsSoundOpen = false;
    d.EmptyColumnDistribute = false;
    d.CardBackground = 5;
    d.CardFront = 4;
    d.Background = 2;
    d.ShowPersonalizedAds = true;
    d.PrivacyPolicyDecided = true;
    d.ForcedToAcceptPolicy = true;
    d.HasRated = true;
    d.IsLanguageDecided = true;
    d.LanguageIndex = 7;
    return d;
}

}  // namespace spider::test
