#pragma once
// Forward declarations of the UI folder, so its headers need not include each other.

namespace Engine::UI {

class RectTransform;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class Text;
class RectMask;
class Selectable;
class Button;
class ScrollRect;
class Slider;
class InputField;
class LayoutElement;
class LayoutGroup;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class GridLayoutGroup;
class ContentSizeFitter;
class EventSystem;
struct PointerEventData;

}  // namespace Engine::UI
