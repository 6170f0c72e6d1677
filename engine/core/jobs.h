#pragma once
// The job system under the engine's names: Engine::Jobs::Run, Engine::ParallelFor (see
// platform/core/jobs.h for the rules).
#include "platform/core/jobs.h"

namespace Engine {
using Platform::DefaultParallelism;
using Platform::ParallelFor;
namespace Jobs = Platform::Jobs;
}  // namespace Engine
