/*
 * Holds one SdkState, created with its defaults on first use.
 */
#include "sdk/config/sdk_state.h"

namespace Zintra::Sdk {

SdkState& SdkState::Current() {
    static SdkState s_state;
    return s_state;
}

}  // namespace Zintra::Sdk
