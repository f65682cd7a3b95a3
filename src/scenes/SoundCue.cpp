/*
 * Returns a template whose builder gives each copy an audio source and the sound component that
 * `heard` picks, both using the same shared clip.
 */
#include "scenes/SoundCue.hpp"

#include "app/Preserved_Sound.hpp"
#include "app/Sound.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"

Template SoundCue::Make(const std::string& name, std::shared_ptr<const AudioClip> clip, const char* group, float volume,
                        Heard heard) {
    // `group` is captured as a bare pointer, so its text must outlive the template.
    return Template(name, [clip = std::move(clip), group, volume, heard](GameObject& root) {
        auto* source = root.AddComponent<AudioSource>();
        source->clip = clip;
        source->volume = volume;
        source->outputGroup = group;
        Sound* sound = heard == Heard::AcrossLoad ? root.AddComponent<Preserved_Sound>() : root.AddComponent<Sound>();
        sound->SoundBucket = {clip};
        sound->_as = source;
    });
}
