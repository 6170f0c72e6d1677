#pragma once
// The UI demo screen (`--demo ui`): every UI element on one lavender page, with a few tweens
// running. Sprites are drawn from code (ProceduralSprites), so it needs no art files; without
// a renderer the images fall back to solid colours.
//
// Stable paths for scripts (under the scene "UIDemo"):
//   DemoCanvas/Buttons/BtnTap (label .../BtnTap/Label: "Tapped N"), .../BtnBounce, .../BtnLocked
//   DemoCanvas/Strip/Viewport (ScrollRect, horizontal), DemoCanvas/List/Viewport (ScrollRect,
//   vertical; items .../Content/Item1 .. Item30), DemoCanvas/Form/NameField (InputField),
//   DemoCanvas/Form/Greeting, DemoCanvas/Form/Volume (Slider), DemoCanvas/Form/VolumeValue,
//   DemoCanvas/Texts/Toast (the fading group), DemoCanvas/Images/Bar/Fill, .../Radial/Fill,
//   .../Radial/Star (the filling and spinning images).
// Main thread only.
namespace Engine {

class Scene;

inline constexpr const char* UI_DEMO_SCENE = "UIDemo";

// Builds the demo into `scene`.
void BuildUIDemo(Scene& scene);
// Registers the demo scene, installs the UI and tween frame hooks and loads the demo (it
// replaces the active scene at the end of the current frame, or at once outside a frame).
void StartUIDemo();

}  // namespace Engine
