/*
 * Copies the object's world x and y into the static position, dropping z.
 */
#include "engine/audio/audio_listener.h"

#include "engine/core/transform.h"

namespace Engine {

void AudioListener::OnEnable() { setPosition(transform().position().xy()); }
void AudioListener::LateUpdate() { setPosition(transform().position().xy()); }

}  // namespace Engine
