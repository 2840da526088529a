// The flight mode annunciator's words of both layouts. The tape layout pads
// its words with spaces so that each stands centred in its column.
#pragma once

#include <cstdint>
#include <string>

enum class FmaLayout : uint8_t { kClassic, kTape };

// The autothrottle word; submode is SystemsRecord.autothrottleSubmode, or
// none while that record or the FMC's pointers are missing (mode 6 is "VNAV").
std::string AutothrottleWord(FmaLayout layout, int32_t mode, int32_t submode, bool haveSubmode, int32_t pitchMode);
std::string ArmedPitchWord(FmaLayout layout, int32_t armed);
std::string ActivePitchWord(FmaLayout layout, int32_t mode, int32_t altCapture, int32_t submode);
std::string ArmedRollWord(FmaLayout layout, int32_t armed);
std::string ActiveRollWord(FmaLayout layout, int32_t mode);
// "CWS", "CMD", or "FD" with the side's flight director switch on.
std::string AutoflightStatusWord(int32_t afdsStatus, bool fdSwitchOn);
