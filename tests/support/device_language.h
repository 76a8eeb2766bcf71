#pragma once
// Runs a test with the device in one language, and names the game's eight languages.
#include <string>
#include <vector>

#include "foundation/LocalizationManager.h"
#include "platform/device.h"

namespace spider::testing {

// Sets the device's language for its lifetime and puts the old one back.
class DeviceLanguage {
public:
    explicit DeviceLanguage(const std::string& culture) : before_(Device::Language()) { Device::SetLanguage(culture); }
    ~DeviceLanguage() { Device::SetLanguage(before_); }
    DeviceLanguage(const DeviceLanguage&) = delete;
    DeviceLanguage& operator=(const DeviceLanguage&) = delete;

private:
    std::string before_;
};

// The cultures of the game's text tables, English first.
inline std::vector<std::string> GameLanguages() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < 8; ++i) out.push_back(LocalizationManager::GetLanguageStringByIndex(i));
    return out;
}

}  // namespace spider::testing
