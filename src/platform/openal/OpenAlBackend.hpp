#pragma once
#include <AL/alc.h>

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.hpp"

// Sound through OpenAL Soft: one AL source and buffer per playing voice. Headless and CI
// runs use OpenAL Soft's null or wave output (ALSOFT_DRIVERS=null), so the same code
// plays for real everywhere. Internal to the backend: the game makes one through OpenAlAudio.
class OpenAlBackend final : public AudioBackend {
public:
    // Opens `device` (empty: the default one). Throws std::runtime_error when there is no
    // device or context.
    explicit OpenAlBackend(const std::string& device = "");
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    void Start(uint64_t voice, const AudioClip& clip, float gain, float pitch, bool loop) override;
    void Update(uint64_t voice, float gain, float pitch, bool loop) override;
    void Stop(uint64_t voice) override;
    bool IsPlaying(uint64_t voice) const override;
    double Position(uint64_t voice) const override;
    // Gives back the sources and buffers of voices that have played to their end.
    void Advance(double unscaledSeconds) override;

    size_t voiceCount() const { return _voices.size(); }
    std::string deviceName() const;

private:
    struct Voice {
        unsigned source = 0;
        unsigned buffer = 0;
    };
    void Release(const Voice& v);

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    std::map<uint64_t, Voice> _voices;
};
