#pragma once
// Driver commands that need the UI and the renderer. RegisterUICommands() adds them once:
//
//   tap PATH                  press and release at the centre of the object's rect through
//                             the real raycast (a covered button does not get it): pointer
//                             down, a frame, pointer up, a frame. Prints {"hit": path} of the
//                             object the raycast found.
//   drag PATH DX DY [FRAMES]  press at the object's centre, move by DX, DY canvas units (y up)
//                             over FRAMES frames (default 10), release, a frame
//   wheel PATH NOTCHES [X]    turns the mouse wheel over the object's centre: NOTCHES > 0 away
//                             from the user (scroll up), X sideways; a frame. Prints {"scrolled":
//                             path} of the scroll view that took it (null: none there)
//   resize WxH                the headless frame becomes W x H pixels (a window resized by its
//                             user); the next frame lays out at that size
//   shot FILE                 writes the current frame as PNG (relative to the working folder)
//   pixel X Y                 prints the current frame's pixel {"r","g","b"} (pixels, top-left)
//   expect-pixel FILE X Y R G B [TOL]
//                             fails unless the PNG's pixel is within TOL (default 8) per channel
//   expect-range PATH KEY MIN MAX
//                             fails unless the query value KEY is a number in [MIN, MAX]
// Main thread only.
namespace Engine {

void RegisterUICommands();

}  // namespace Engine
