/*
 * Holds draw lists in one shared vector: Add moves each in, and Take hands over the lot, leaving
 * it empty.
 */
#include "platform/draw_ahead.h"

#include <utility>

namespace spider {
namespace {
std::vector<DrawList>& Waiting() {
    static std::vector<DrawList> lists;
    return lists;
}
}  // namespace

void DrawAhead::Add(DrawList list) { Waiting().push_back(std::move(list)); }

std::vector<DrawList> DrawAhead::Take() { return std::exchange(Waiting(), {}); }

}  // namespace spider
