#pragma once
// The start-up of the game as one list of tasks, in the order they run (startup.cpp):
//
//   AtLaunch         before the window exists: work handed to the job system at once (the
//                    preference database, the splash logo, the default fonts)
//   AfterFirstFrame  once the first splash frame is out (the first frame runs alone: work
//                    started earlier would share the machine with its logo)
//   DuringSplash     on the main thread at the end of a frame, one task a frame, in order,
//                    each once its `ready` says its inputs are there; they make what the game
//                    scene's build and the hub's first frames need
//
// What must be ready before the hub is what the game scene's build takes: a DuringSplash task
// not run when the "Game" scene starts (a splash too short) is left to that build, which makes
// the piece itself. Tasks marked `game` run only when the game itself starts (not in a demo).
// Main thread only.
#include <functional>
#include <span>

namespace App {

struct StartupTask {
    enum class When { AtLaunch, AfterFirstFrame, DuringSplash };
    const char* name;
    When when;
    bool game;                    // only when the game scene will be shown
    std::function<bool()> ready;  // DuringSplash: may it run now? (null: yes)
    std::function<void()> run;
};

// The list, in order.
std::span<const StartupTask> StartupTasks();

// Runs the AtLaunch tasks now and the others from the frame loop of the application made next
// (the game's tasks only when `game`). Call once per run, before the application is made.
void BeginStartup(bool game);

// The DuringSplash tasks not run yet (tests).
size_t StartupTasksLeft();

}  // namespace App
