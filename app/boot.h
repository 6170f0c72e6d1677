#pragma once
// Start-up and the run of the game executable, shared by main() and the in-process tests.
#include <cstdint>
#include <memory>

#include "app/options.h"

namespace Engine {
class Application;
class Backend;
}

namespace App {

// Applies the options that shape the process: log level, data and assets folders, settings
// files and --set overrides, the random seed, the virtual clock of headless runs.
void ConfigureProcess(const Options& options);

// Makes the backend the options ask for (window or headless).
std::unique_ptr<Engine::Backend> MakeBackend(const Options& options);

// Installs the engine's frame hooks and loads the first scene (build index 0) when one is
// registered.
void StartEngine(Engine::Application& app);

// The random seed ConfigureProcess gave this run (--seed, 1 headless, else from the clock).
uint64_t ProcessSeed();

// Runs the whole program for these options and answers the exit code.
int Run(const Options& options);

}  // namespace App
