/*
 * Registers a builder that puts the canvas and SceneLoader on the root and the animated cover on a
 * child.
 */
#include "framework/scenes/scene_transition_template.h"

#include "engine/core/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "framework/scenes/canvas_group_animator.h"
#include "framework/scenes/scene_loader.h"

namespace Zintra::Framework {

void SceneTransitionTemplate::Register(std::string name, Engine::Color cover) {
    // The colour is captured by value because the builder runs after Register has returned.
    Engine::Template::Register(std::move(name), [cover](Engine::GameObject& root) {
        Engine::UI::UINode node(root);
        root.AddComponent<Engine::UI::Canvas>().setSortingOrder(SORTING_ORDER);
        root.AddComponent<SceneLoader>();

        Engine::UI::UINode coverNode = node.Child("Cover").Stretch();
        coverNode.AddImage({}, cover);
        coverNode.AddGroup(0);
        auto& animator = coverNode.Add<CanvasGroupAnimator>();
        // One-second linear clips keep speeds simple: at speed 5 the cover is half opaque after
        // 0.1 s.
        animator.AddClip({std::string(SceneLoader::s_fadeIn), 1, 0, 1, Engine::Ease::Linear});
        animator.AddClip({std::string(SceneLoader::s_fadeOut), 1, 1, 0, Engine::Ease::Linear});
    });
}

}  // namespace Zintra::Framework
