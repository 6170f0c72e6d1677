#pragma once
// Tells the player once per run that their progress could not be saved: the first save block
// that the pause or quit notification cannot write (read-only folder, full disk) pushes the
// localised "progress could not be saved" line on the notification line. Later failures of the
// same run say nothing more (every pause would otherwise repeat it). Main thread only.
namespace Game {

class SaveFailureNotice {
public:
    // Subscribes to the save blocks' failures; calling it again changes nothing.
    static void Install();
    // Whether this run has told the player (tests).
    static bool shown();
    // Forgets that it was shown (tests).
    static void ResetForTests();
};

}  // namespace Game
