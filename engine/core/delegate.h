#pragma once
// The engine names the platform floor's delegate (owner + handler identity) in its namespace.
#include "platform/core/delegate.h"

namespace Engine {

using Platform::Delegate;

}  // namespace Engine
