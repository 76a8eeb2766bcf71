#pragma once
// Tables written as short strings for the rule tests: columns bottom card first, separated
// by "|", "-" for an empty column, a card as value and suit ("10H", "KS", "AD"), in
// parentheses when it lies face down: "(3D) 5S 4S | KH | -". Ids follow the order of
// writing, the columns' cards first, then the stock's.
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/rules/Rules.h"
#include "game/rules/Table.h"

namespace spider::testing {

inline rules::CardValue ParseCard(std::string word, int32_t id) {
    rules::CardValue card;
    card.id = id;
    card.faceUp = true;
    if (word.size() > 2 && word.front() == '(' && word.back() == ')') {
        card.faceUp = false;
        word = word.substr(1, word.size() - 2);
    }
    if (word.size() < 2) throw std::invalid_argument("no card: " + word);
    const std::string rank = word.substr(0, word.size() - 1);
    const char suit = word.back();
    const std::string ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    for (int v = 0; v < 13; ++v)
        if (rank == ranks[v]) card.value = v + 1;
    if (card.value == 0) throw std::invalid_argument("no rank: " + word);
    switch (suit) {
        case 'S': card.suit = CardType::Spades; break;
        case 'C': card.suit = CardType::Clubs; break;
        case 'H': card.suit = CardType::Hearts; break;
        case 'D': card.suit = CardType::Diamonds; break;
        default: throw std::invalid_argument("no suit: " + word);
    }
    return card;
}

inline rules::Pile ParseCards(const std::string& text, int32_t& nextId) {
    rules::Pile pile;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        if (word != "-") pile.push_back(ParseCard(word, nextId++));
    return pile;
}

// The columns, and the stock in dealing order; deals left as many rows as the stock holds.
inline rules::Table TableFrom(const std::string& columns, const std::string& stock = "",
                              GameMode mode = GameMode::Spider) {
    rules::Table table;
    table.mode = mode;
    int32_t nextId = 0;
    std::string rest = columns;
    for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest = rest.substr(bar + 1))
        table.columns.push_back(ParseCards(rest.substr(0, bar), nextId));
    table.columns.push_back(ParseCards(rest, nextId));
    table.split = nextId;
    table.stock = ParseCards(stock, nextId);
    for (auto& card : table.stock) card.faceUp = false;
    auto left = static_cast<int32_t>(table.stock.size());
    const auto width = static_cast<int32_t>(table.columns.size());
    while (left > 0 && left >= rules::RowSize(mode, width, table.dealsLeft)) left -= rules::RowSize(mode, width, table.dealsLeft++);
    return table;
}

inline std::string CardText(const rules::CardValue& card) {
    const char* ranks[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const char suits[] = {'S', 'C', 'H', 'D'};
    std::string text = std::string(ranks[card.value >= 1 && card.value <= 13 ? card.value : 0]) +
                       suits[static_cast<int>(card.suit) & 3];
    return card.faceUp ? text : "(" + text + ")";
}

// The columns in the notation they were written in.
inline std::string ColumnsText(const rules::Table& table) {
    std::string out;
    for (size_t c = 0; c < table.columns.size(); ++c) {
        if (c > 0) out += " | ";
        if (table.columns[c].empty()) out += "-";
        for (size_t k = 0; k < table.columns[c].size(); ++k) out += (k > 0 ? " " : "") + CardText(table.columns[c][k]);
    }
    return out;
}

// Hints as "card>targets", e.g. "7S>1,2 8H>2,3", in the given order.
inline std::string HintsText(const rules::Table& table, const std::vector<rules::Hint>& hints,
                             const std::vector<int32_t>& order = {}) {
    std::string out;
    const size_t n = order.empty() ? hints.size() : order.size();
    for (size_t i = 0; i < n; ++i) {
        const rules::Hint& h = hints[order.empty() ? i : static_cast<size_t>(order[i])];
        if (i > 0) out += " ";
        out += CardText(table.columns[static_cast<size_t>(h.column)][static_cast<size_t>(h.index)]) + ">";
        for (size_t k = 0; k < h.targets.size(); ++k) out += (k > 0 ? "," : "") + std::to_string(h.targets[k]);
    }
    return out;
}

}  // namespace spider::testing
