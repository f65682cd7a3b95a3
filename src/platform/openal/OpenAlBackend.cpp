/*
 * Keeps a map from voice id to one AL source and buffer, all made in the context the constructor
 * opens and makes current. Start converts a clip, plays it and records the handles; Update, Stop,
 * IsPlaying and Position look the id up and settle for a harmless answer when it is absent.
 * Advance drops voices whose source has stopped, so it has to be called regularly for their
 * handles to be freed.
 */
#include "platform/openal/OpenAlBackend.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/openal/QuietStderr.hpp"

namespace {
// OpenAL refuses a pitch of 0 or less; a stopped-looking voice still has to keep its place.
float SafePitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 8.0f) : 1.0f; }
// NaN and infinity become silence; the finite test comes first because std::max does not filter a
// NaN reliably.
float SafeGain(float gain) { return std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f; }
}  // namespace

OpenAlBackend::OpenAlBackend(const std::string& device) {
    bool current = false;
    {
        // Limited to this block so that stderr is restored before the throws below, and a caller
        // can print the error.
        const QuietStderr quiet;
        _device = alcOpenDevice(device.empty() ? nullptr : device.c_str());
        if (_device) _context = alcCreateContext(_device, nullptr);
        current = _context && alcMakeContextCurrent(_context);
    }
    if (!_device) throw std::runtime_error("no OpenAL device" + (device.empty() ? "" : " '" + device + "'"));
    if (!current) {
        // A constructor that throws gets no destructor call, so the context and device are given
        // back by hand.
        if (_context) alcDestroyContext(_context);
        alcCloseDevice(_device);
        throw std::runtime_error("cannot create an OpenAL context");
    }
}

OpenAlBackend::~OpenAlBackend() {
    // Sources and buffers go first, while their context is still current; then the context is
    // detached, destroyed, and the device closed.
    for (const auto& [id, v] : _voices) Release(v);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

std::string OpenAlBackend::deviceName() const {
    const ALCchar* name = alcGetString(_device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

void OpenAlBackend::Start(uint64_t voice, const AudioClip& clip, float gain, float pitch, bool loop) {
    // Restarting an id replaces its old sound, even when the new clip turns out to be empty and
    // nothing plays.
    Stop(voice);
    if (clip.frames() == 0 || clip.sampleRate <= 0) return;
    const std::vector<float>& samples = clip.pcm();
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Scaling by 32767 keeps both ends inside int16_t: 1.0 gives 32767, -1.0 gives -32767 and
        // 0.5 gives 16384. A NaN or infinite sample becomes 0.
        return static_cast<int16_t>(std::lround(std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f) * 32767.0f));
    });
    Voice v;
    alGenBuffers(1, &v.buffer);
    // AL copies the data, so pcm may go away when this method returns.
    alBufferData(v.buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip.sampleRate);
    alGenSources(1, &v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(v.buffer));
    // Sounds are not positional: every voice plays at the listener.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0, 0, 0);
    alSourcef(v.source, AL_GAIN, SafeGain(gain));
    alSourcef(v.source, AL_PITCH, SafePitch(pitch));
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(v.source);
    // AL holds the first error until it is read, so one check covers all the calls above. On
    // failure the voice is not recorded.
    if (alGetError() != AL_NO_ERROR) {
        Release(v);
        return;
    }
    _voices[voice] = v;
}

void OpenAlBackend::Update(uint64_t voice, float gain, float pitch, bool loop) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    alSourcef(it->second.source, AL_GAIN, SafeGain(gain));
    alSourcef(it->second.source, AL_PITCH, SafePitch(pitch));
    alSourcei(it->second.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::Stop(uint64_t voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    Release(it->second);
    _voices.erase(it);
}

bool OpenAlBackend::IsPlaying(uint64_t voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // A paused source would count as ended here, and Advance would release it.
    return state == AL_PLAYING || state == AL_INITIAL;
}

double OpenAlBackend::Position(uint64_t voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return 0;
    ALfloat seconds = 0;
    alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::Advance(double /*unscaledSeconds*/) {
    // The device keeps its own time; here only ended voices are collected.
    for (auto it = _voices.begin(); it != _voices.end();) {
        // A looping source does not stop by itself, so its voice stays until Stop or until an
        // Update turns looping off.
        if (!IsPlaying(it->first)) {
            Release(it->second);
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlBackend::Release(const Voice& v) {
    // The source goes before the buffer, because AL refuses to delete a buffer still attached to a
    // source. Handles that were never generated are 0 and skipped.
    if (v.source) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    if (v.buffer) alDeleteBuffers(1, &v.buffer);
}
