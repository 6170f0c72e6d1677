#pragma once
// The engine names the platform floor's one callback list and its scoped connections in its
// namespace; the rules are in platform/core/event.h.
#include "engine/core/delegate.h"
#include "platform/core/event.h"

namespace Engine {

using Platform::Connection;
using Platform::Connections;
using Platform::Event;

}  // namespace Engine
