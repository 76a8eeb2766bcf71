// The fuzz program runs without the engine: the record's default dates read the real clock.
#include "platform/clock.h"

namespace spider {

DateTime Clock::Now() { return RealLocalNow(); }

}  // namespace spider
