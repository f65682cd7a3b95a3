/*
 * Keeps clips by their file path and the mixer after its first load, handing out shared pointers
 * from then on.
 */
#include "scenes/SoundLibrary.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioRecipe.hpp"
#include "platform/audio/AudioService.hpp"

std::shared_ptr<const AudioClip> SoundLibrary::Clip(const std::filesystem::path& audioDir, const std::string& name) {
    const auto file = audioDir / (name + ".json");
    auto& clip = _clips[file];
    // A load that throws leaves an empty entry, so the next request tries again.
    if (!clip) clip = AudioRecipe::Load(file).RenderWhenHeard();
    return clip;
}

std::shared_ptr<AudioMixer> SoundLibrary::Mixer(const std::filesystem::path& audioDir) {
    if (!_mixer) {
        _mixer = AudioMixer::Load(audioDir / "mixer.json");
        _engine.Service<AudioService>().SetMixer(_mixer);
    }
    return _mixer;
}
