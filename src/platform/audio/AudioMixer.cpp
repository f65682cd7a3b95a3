/*
 * Keeps the group tree in a flat vector, with Master at index 0 and parents stored before their
 * children. AddGroup holds that order by demanding a parent that already exists, so GroupGain's
 * climb along the parent links must end at -1. Parameters store group indices, which stay good
 * because groups are only appended. Parse builds through the same two methods and turns their
 * refusals into asset errors.
 */
#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/JsonCursor.hpp"

float AudioMixer::DecibelsToGain(float db) {
    if (!(db > kSilentDb)) return 0.0f;  // NaN reads as silent too
    // -20 dB gives 0.1, and +20 dB or more gives 10.
    return std::pow(10.0f, std::fmin(db, kMaxDb) / 20.0f);
}

AudioMixer::AudioMixer() { _groups.push_back({"Master", -1, 0}); }

int AudioMixer::Find(std::string_view group) const {
    for (size_t i = 0; i < _groups.size(); ++i)
        if (_groups[i].name == group) return static_cast<int>(i);
    return -1;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const auto& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
    const int p = Find(parent);
    if (name.empty() || p < 0 || Find(name) >= 0) return false;
    _groups.push_back({name, p, 0});
    return true;
}

bool AudioMixer::ExposeParameter(const std::string& parameter, const std::string& group) {
    const int g = Find(group);
    if (parameter.empty() || g < 0 || FindParameter(parameter)) return false;
    _parameters.push_back({parameter, g});
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameter, float db) {
    const Parameter* p = FindParameter(parameter);
    if (!p) return false;
    // NaN needs its own test because std::clamp would pass it through. Parameters exposing the
    // same group share this one volume, so the last one set wins.
    _groups[p->group].volumeDb = std::isnan(db) ? kSilentDb : std::clamp(db, kSilentDb, kMaxDb);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& db) const {
    const Parameter* p = FindParameter(parameter);
    if (!p) return false;
    db = _groups[p->group].volumeDb;
    return true;
}

float AudioMixer::GroupGain(const std::string& group) const {
    int g = Find(group);
    // Index 0 is Master, put there by the constructor.
    if (g < 0) g = 0;
    float gain = 1;
    // A group at -20 dB under a Master at -20 dB gives 0.1 x 0.1 = 0.01; one silent ancestor makes
    // the product 0.
    for (; g >= 0; g = _groups[g].parent) gain *= DecibelsToGain(_groups[g].volumeDb);
    return gain;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::filesystem::path& file) {
    return Parse(JsonCursor::ReadFile(file), file.string());
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view json, const std::string& file) {
    const nlohmann::json root = JsonCursor::ParseObject(json, file);
    const JsonCursor top(root, file);
    top.OnlyKeys({"groups", "exposed"});
    auto mixer = std::make_shared<AudioMixer>();
    if (auto groups = top.Find("groups")) {
        for (size_t i = 0; i < groups->Size(); ++i) {
            const JsonCursor g = (*groups)[i];
            g.OnlyKeys({"name", "parent", "volume"});
            const std::string name = g.At("name").String();
            const std::string parent = g.String("parent", "Master");
            // Checked first because AddGroup's false doesn't say which argument was wrong; after
            // this, only the name can be at fault. "Master" is refused as a name, since the mixer
            // already holds it.
            if (mixer->Find(parent) < 0) g.At("parent").Fail("the name of a group listed before");
            if (!mixer->AddGroup(name, parent)) g.At("name").Fail("a new, non-empty group name");
            mixer->_groups.back().volumeDb = static_cast<float>(g.Number("volume", 0.0, kSilentDb, kMaxDb));
        }
    }
    // Read after the groups whatever the order of the keys in the file, so a parameter may name
    // any of them, or Master.
    if (auto exposed = top.Find("exposed")) {
        for (size_t i = 0; i < exposed->Size(); ++i) {
            const JsonCursor e = (*exposed)[i];
            e.OnlyKeys({"parameter", "group"});
            const std::string parameter = e.At("parameter").String();
            const JsonCursor group = e.At("group");
            if (mixer->Find(group.String()) < 0) group.Fail("the name of a group");
            if (!mixer->ExposeParameter(parameter, group.String()))
                e.At("parameter").Fail("a new, non-empty parameter name");
        }
    }
    return mixer;
}
