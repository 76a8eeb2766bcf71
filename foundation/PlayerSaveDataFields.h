/*
 * Lists the saved members once, pairing a name with a typed member pointer, so that loops can
 * reach them through std::visit or std::get_if. The zero record, the value repair, the encoder and
 * the decoder walk this one table, which keeps them in step. The variant's alternatives fix the
 * types a saved member may have: a member of a new type needs an alternative here, and also an
 * Encode, a Decode and a DeclaredType overload in the codec, or the code does not compile.
 */
#pragma once
// The record's members in save-file order, as member pointers, for code that treats
// every member alike (the save-file codec, the zero record).
#include <array>
#include <string_view>
#include <variant>

#include "foundation/PlayerSaveData.h"

namespace spider {

using PlayerSaveDataMember =
    std::variant<int32_t PlayerSaveData::*, int64_t PlayerSaveData::*, float PlayerSaveData::*, bool PlayerSaveData::*,
                 std::string PlayerSaveData::*, DateTime PlayerSaveData::*, std::vector<int32_t> PlayerSaveData::*,
                 IntGrid PlayerSaveData::*, std::vector<Move> PlayerSaveData::*, std::vector<Task> PlayerSaveData::*>;

// One row of the table. The member pointer refers to no particular record and has to be applied to
// one, as in data.*member. Which alternative is active tells the member's type, and that is how
// the repair picks out the int32_t and float members.
struct PlayerSaveDataField {
    // Written to the save file as the member's name and matched against it on reading. If this
    // string is changed, the value in older files is skipped and the member loads as zero. The
    // repair also looks at it, for prefixes such as "total" and "minMove". It views a string
    // literal, so it stays valid for the whole run.
    std::string_view name;
    PlayerSaveDataMember member;
};

// The order here is the order in written files, and the decoder tries the same position before it
// searches by name. A member of PlayerSaveData without a row is neither saved nor loaded. The
// length comes from FieldCount: a row too many does not compile, but a row too few does, and
// leaves a last entry with an empty name and a null member pointer that must not be applied to a
// record. Change FieldCount together with the rows.
inline constexpr std::array<PlayerSaveDataField, PlayerSaveData::FieldCount> kPlayerSaveDataFields = {{
    {"UltimateVersion", &PlayerSaveData::UltimateVersion},
    {"PlayerName", &PlayerSaveData::PlayerName},
    {"PlayerGold", &PlayerSaveData::PlayerGold},
    {"PlayerLevel", &PlayerSaveData::PlayerLevel},
    {"PlayerXP", &PlayerSaveData::PlayerXP},
    {"fillAmount", &PlayerSaveData::fillAmount},
    {"lastTimeEntered", &PlayerSaveData::lastTimeEntered},
    {"FirstEnter", &PlayerSaveData::FirstEnter},
    {"Avatar", &PlayerSaveData::Avatar},
    {"totalWin_1", &PlayerSaveData::totalWin_1},
    {"totalWin_2", &PlayerSaveData::totalWin_2},
    {"totalWin_3", &PlayerSaveData::totalWin_3},
    {"totalWin_4", &PlayerSaveData::totalWin_4},
    {"totalGame_1", &PlayerSaveData::totalGame_1},
    {"totalGame_2", &PlayerSaveData::totalGame_2},
    {"totalGame_3", &PlayerSaveData::totalGame_3},
    {"totalGame_4", &PlayerSaveData::totalGame_4},
    {"minTime_1", &PlayerSaveData::minTime_1},
    {"minTime_2", &PlayerSaveData::minTime_2},
    {"minTime_3", &PlayerSaveData::minTime_3},
    {"minTime_4", &PlayerSaveData::minTime_4},
    {"maxTime_1", &PlayerSaveData::maxTime_1},
    {"maxTime_2", &PlayerSaveData::maxTime_2},
    {"maxTime_3", &PlayerSaveData::maxTime_3},
    {"maxTime_4", &PlayerSaveData::maxTime_4},
    {"minMove_1", &PlayerSaveData::minMove_1},
    {"minMove_2", &PlayerSaveData::minMove_2},
    {"minMove_3", &PlayerSaveData::minMove_3},
    {"minMove_4", &PlayerSaveData::minMove_4},
    {"maxMove_1", &PlayerSaveData::maxMove_1},
    {"maxMove_2", &PlayerSaveData::maxMove_2},
    {"maxMove_3", &PlayerSaveData::maxMove_3},
    {"maxMove_4", &PlayerSaveData::maxMove_4},
    {"BestScore_1", &PlayerSaveData::BestScore_1},
    {"BestScore_2", &PlayerSaveData::BestScore_2},
    {"BestScore_3", &PlayerSaveData::BestScore_3},
    {"BestScore_4", &PlayerSaveData::BestScore_4},
    {"totalWin_1_S1", &PlayerSaveData::totalWin_1_S1},
    {"totalWin_2_S1", &PlayerSaveData::totalWin_2_S1},
    {"totalWin_3_S1", &PlayerSaveData::totalWin_3_S1},
    {"totalWin_4_S1", &PlayerSaveData::totalWin_4_S1},
    {"totalGame_1_S1", &PlayerSaveData::totalGame_1_S1},
    {"totalGame_2_S1", &PlayerSaveData::totalGame_2_S1},
    {"totalGame_3_S1", &PlayerSaveData::totalGame_3_S1},
    {"totalGame_4_S1", &PlayerSaveData::totalGame_4_S1},
    {"minTime_1_S1", &PlayerSaveData::minTime_1_S1},
    {"minTime_2_S1", &PlayerSaveData::minTime_2_S1},
    {"minTime_3_S1", &PlayerSaveData::minTime_3_S1},
    {"minTime_4_S1", &PlayerSaveData::minTime_4_S1},
    {"maxTime_1_S1", &PlayerSaveData::maxTime_1_S1},
    {"maxTime_2_S1", &PlayerSaveData::maxTime_2_S1},
    {"maxTime_3_S1", &PlayerSaveData::maxTime_3_S1},
    {"maxTime_4_S1", &PlayerSaveData::maxTime_4_S1},
    {"minMove_1_S1", &PlayerSaveData::minMove_1_S1},
    {"minMove_2_S1", &PlayerSaveData::minMove_2_S1},
    {"minMove_3_S1", &PlayerSaveData::minMove_3_S1},
    {"minMove_4_S1", &PlayerSaveData::minMove_4_S1},
    {"maxMove_1_S1", &PlayerSaveData::maxMove_1_S1},
    {"maxMove_2_S1", &PlayerSaveData::maxMove_2_S1},
    {"maxMove_3_S1", &PlayerSaveData::maxMove_3_S1},
    {"maxMove_4_S1", &PlayerSaveData::maxMove_4_S1},
    {"BestScore_1_S1", &PlayerSaveData::BestScore_1_S1},
    {"BestScore_2_S1", &PlayerSaveData::BestScore_2_S1},
    {"BestScore_3_S1", &PlayerSaveData::BestScore_3_S1},
    {"BestScore_4_S1", &PlayerSaveData::BestScore_4_S1},
    {"SavedDeck", &PlayerSaveData::SavedDeck},
    {"InPileIndex", &PlayerSaveData::InPileIndex},
    {"CardsInColumns", &PlayerSaveData::CardsInColumns},
    {"ColumnsCardCount", &PlayerSaveData::ColumnsCardCount},
    {"ColumnsClosedCardCount", &PlayerSaveData::ColumnsClosedCardCount},
    {"anyOngoingGame", &PlayerSaveData::anyOngoingGame},
    {"savedGameType", &PlayerSaveData::savedGameType},
    {"SavedCompletedSet", &PlayerSaveData::SavedCompletedSet},
    {"CompletedSetCount", &PlayerSaveData::CompletedSetCount},
    {"savedMoveList", &PlayerSaveData::savedMoveList},
    {"savedGameScore", &PlayerSaveData::savedGameScore},
    {"savedGameTime", &PlayerSaveData::savedGameTime},
    {"savedGameMoves", &PlayerSaveData::savedGameMoves},
    {"savedGameMode", &PlayerSaveData::savedGameMode},
    {"playerLevelUp", &PlayerSaveData::playerLevelUp},
    {"Tasks", &PlayerSaveData::Tasks},
    {"SendNotification", &PlayerSaveData::SendNotification},
    {"LeftHanded", &PlayerSaveData::LeftHanded},
    {"IsSoundOpen", &PlayerSaveData::IsSoundOpen},
    {"EmptyColumnDistribute", &PlayerSaveData::EmptyColumnDistribute},
    {"CardBackground", &PlayerSaveData::CardBackground},
    {"CardFront", &PlayerSaveData::CardFront},
    {"Background", &PlayerSaveData::Background},
    {"ShowPersonalizedAds", &PlayerSaveData::ShowPersonalizedAds},
    {"PrivacyPolicyDecided", &PlayerSaveData::PrivacyPolicyDecided},
    {"ForcedToAcceptPolicy", &PlayerSaveData::ForcedToAcceptPolicy},
    {"HasRated", &PlayerSaveData::HasRated},
    {"IsLanguageDecided", &PlayerSaveData::IsLanguageDecided},
    {"LanguageIndex", &PlayerSaveData::LanguageIndex},
}};

}  // namespace spider
