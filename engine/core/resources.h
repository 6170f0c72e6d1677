#pragma once
// Text resources of the assets folder ("ZintraSdk/zintra-service" -> <assets>/ZintraSdk/zintra-service.txt).
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    // The text of a resource by its path without extension; tries ".txt", ".json", then the
    // bare name, in the authored assets folder first, then in the generated one. Paths that leave the assets folder ("..", absolute) are refused.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
};

}  // namespace Engine
