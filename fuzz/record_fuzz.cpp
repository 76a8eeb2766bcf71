// Fuzz target for the save-file reader: any bytes either fail to decode with a reason or
// give a record that encodes, decodes and encodes again to the same bytes, and whose
// repair of out-of-range values settles in one pass.
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/RecordRepair.h"
#include "foundation/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace spider;
    DecodeResult first = DecodePlayerSaveData(std::span<const uint8_t>(data, size));
    if (!first.data) {
        if (first.error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    const std::vector<uint8_t> encoded = EncodePlayerSaveData(*first.data);
    DecodeResult second = DecodePlayerSaveData(encoded);
    if (!second.data) __builtin_trap();
    if (EncodePlayerSaveData(*second.data) != encoded) __builtin_trap();

    RepairRecordValues(*second.data);
    if (!RepairRecordValues(*second.data).empty()) __builtin_trap();
    return 0;
}
