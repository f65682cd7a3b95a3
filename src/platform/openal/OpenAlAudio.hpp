#pragma once
#include <memory>
#include <string>

class AudioBackend;

// The OpenAL backend's public face: the executables make their sound backend here and
// never see an OpenAL header.
class OpenAlAudio {
public:
    // OpenAL on `device` (empty: the default one) when it opens, else the null backend,
    // saying so in one line on stderr.
    static std::unique_ptr<AudioBackend> CreateOrNull(const std::string& device = "");
};
