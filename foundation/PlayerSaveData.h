#pragma once
// The one saved player record. Member order is the member order of the save file.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Move.h"
#include "foundation/Task.h"
#include "platform/clock.h"

namespace spider {

// A rectangular int32 array, row-major (all positions of row 0 first).
struct IntGrid {
    int32_t rows = 0;
    int32_t cols = 0;
    std::vector<int32_t> values;

    IntGrid() = default;
    IntGrid(int32_t r, int32_t c) : rows(r), cols(c), values(static_cast<size_t>(r) * static_cast<size_t>(c), 0) {}
    int32_t& at(int32_t r, int32_t c) { return values[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)]; }
    int32_t at(int32_t r, int32_t c) const { return values[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)]; }
    bool operator==(const IntGrid&) const = default;
};

struct PlayerSaveData {
    static constexpr int32_t CurrentVersion = 7;
    static constexpr int32_t FieldCount = 94;

    // A fresh record has the construction values; lastTimeEntered is the creation time.
    PlayerSaveData();

    int32_t UltimateVersion = CurrentVersion;
    std::string PlayerName = "Player2804";
    int64_t PlayerGold = 3;
    int32_t PlayerLevel = 1;
    int64_t PlayerXP = 0;
    float fillAmount = 0;
    DateTime lastTimeEntered{};
    bool FirstEnter = true;
    int32_t Avatar = 0;

    int32_t totalWin_1 = 0, totalWin_2 = 0, totalWin_3 = 0, totalWin_4 = 0;
    int32_t totalGame_1 = 0, totalGame_2 = 0, totalGame_3 = 0, totalGame_4 = 0;
    float minTime_1 = 0, minTime_2 = 0, minTime_3 = 0, minTime_4 = 0;
    float maxTime_1 = 0, maxTime_2 = 0, maxTime_3 = 0, maxTime_4 = 0;
    int32_t minMove_1 = 0, minMove_2 = 0, minMove_3 = 0, minMove_4 = 0;
    int32_t maxMove_1 = 0, maxMove_2 = 0, maxMove_3 = 0, maxMove_4 = 0;
    int32_t BestScore_1 = 0, BestScore_2 = 0, BestScore_3 = 0, BestScore_4 = 0;

    int32_t totalWin_1_S1 = 0, totalWin_2_S1 = 0, totalWin_3_S1 = 0, totalWin_4_S1 = 0;
    int32_t totalGame_1_S1 = 0, totalGame_2_S1 = 0, totalGame_3_S1 = 0, totalGame_4_S1 = 0;
    float minTime_1_S1 = 0, minTime_2_S1 = 0, minTime_3_S1 = 0, minTime_4_S1 = 0;
    float maxTime_1_S1 = 0, maxTime_2_S1 = 0, maxTime_3_S1 = 0, maxTime_4_S1 = 0;
    int32_t minMove_1_S1 = 0, minMove_2_S1 = 0, minMove_3_S1 = 0, minMove_4_S1 = 0;
    int32_t maxMove_1_S1 = 0, maxMove_2_S1 = 0, maxMove_3_S1 = 0, maxMove_4_S1 = 0;
    int32_t BestScore_1_S1 = 0, BestScore_2_S1 = 0, BestScore_3_S1 = 0, BestScore_4_S1 = 0;

    std::vector<int32_t> SavedDeck = std::vector<int32_t>(104, 0);
    int32_t InPileIndex = 54;
    IntGrid CardsInColumns{10, 104};
    std::vector<int32_t> ColumnsCardCount = std::vector<int32_t>(10, 0);
    std::vector<int32_t> ColumnsClosedCardCount = std::vector<int32_t>(10, 0);
    bool anyOngoingGame = false;
    int32_t savedGameType = 0;
    std::vector<int32_t> SavedCompletedSet = std::vector<int32_t>(104, 0);
    int32_t CompletedSetCount = 0;
    std::vector<Move> savedMoveList;
    int32_t savedGameScore = 0;
    float savedGameTime = 0;
    int32_t savedGameMoves = 0;
    int32_t savedGameMode = 0;
    bool playerLevelUp = false;
    std::vector<Task> Tasks;
    bool SendNotification = true;
    bool LeftHanded = false;
    bool IsSoundOpen = true;
    bool EmptyColumnDistribute = true;
    int32_t CardBackground = 0;
    int32_t CardFront = 0;
    int32_t Background = 0;
    bool ShowPersonalizedAds = false;
    bool PrivacyPolicyDecided = false;
    bool ForcedToAcceptPolicy = false;
    bool HasRated = false;
    bool IsLanguageDecided = false;
    int32_t LanguageIndex = 0;

    // A record whose members all hold their zero value, as a stored record that lacks them loads.
    static PlayerSaveData Zeroed();

    // The game-in-progress storage with fresh empty values (the first upgrade step).
    void ResetGameInProgressStorage();
    // Whether the game-in-progress arrays have the shapes the game relies on.
    bool GameStorageIsWellFormed() const;
};

}  // namespace spider
