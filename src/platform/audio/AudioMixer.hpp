#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Groups of sounds in a tree under "Master", each with a volume in decibels
// (0 full, -80 silent, at most +20), and named exposed parameters that set a
// group's volume. A source's gain is the product of its group's and its
// ancestors' gains.
class AudioMixer {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;
    // 10^(dB/20), with -80 dB and below exactly 0.
    static float DecibelsToGain(float db);

    AudioMixer();  // holds only "Master"

    // Throw AssetError on a bad mixer asset (format in docs/audio.md).
    static std::shared_ptr<AudioMixer> Load(const std::filesystem::path& file);
    static std::shared_ptr<AudioMixer> Parse(std::string_view json, const std::string& file);

    // Adds a group under `parent`; false if the name is taken or the parent unknown.
    bool AddGroup(const std::string& name, const std::string& parent = "Master");
    bool HasGroup(const std::string& name) const { return Find(name) >= 0; }
    // Exposes `parameter` as the volume of `group`; false if the group is unknown or the name taken.
    bool ExposeParameter(const std::string& parameter, const std::string& group);

    // As the game's mixer calls: false (and nothing changes) for an unknown parameter.
    // Values are clamped to [-80, +20] dB.
    bool SetFloat(const std::string& parameter, float db);
    bool GetFloat(const std::string& parameter, float& db) const;

    // Linear gain of a group including its ancestors; an unknown group plays through "Master".
    float GroupGain(const std::string& group) const;

private:
    struct Group {
        std::string name;
        int parent;  // -1 for Master
        float volumeDb = 0;
    };
    struct Parameter {
        std::string name;
        int group;
    };
    int Find(std::string_view group) const;
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<Group> _groups;
    std::vector<Parameter> _parameters;
};
