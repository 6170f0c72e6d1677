#pragma once
// Forward declarations of the render folder, so headers need not include each other.
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace Engine {

struct PixelRect;
struct PixelSize;
struct Image;
struct Vertex;
struct Mesh;
struct Sprite;
struct SpriteBorder;
struct FillSettings;
class Texture;
class Atlas;
class AssetCache;
class Renderer;
class Camera;
class Font;
class TextBlock;
class RenderBackend;

using TexturePtr = std::shared_ptr<const Texture>;
using AtlasPtr = std::shared_ptr<const Atlas>;
using FontPtr = std::shared_ptr<const Font>;

}  // namespace Engine
