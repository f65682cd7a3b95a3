#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.hpp"

// A shader name with named colour and float properties ("_Colour", "_Fill",
// "_Value", "_Emission", "_Thickness", "_Gradient_Top_Bound", ...). Materials are
// shared between renderers through shared_ptr; a renderer's material() is its
// own copy. Reading a property that was never set gives 0 (or clear black).
class Material {
public:
    // Unity-style "main colour" of a material (the glass is tinted through it).
    static constexpr const char* kMainColor = "_Color";

    explicit Material(std::string name = "Material", std::string shader = "Standard");

    std::string name;
    std::string shader;

    // By name as written (a literal makes no string): passengers set theirs every frame.
    void SetColor(std::string_view property, Color value) { Set(_colors, property, value); }
    void SetFloat(std::string_view property, float value) { Set(_floats, property, value); }
    Color GetColor(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    bool HasColor(std::string_view property) const { return _colors.find(property) != _colors.end(); }
    bool HasFloat(std::string_view property) const { return _floats.find(property) != _floats.end(); }

    Color color() const { return GetColor(kMainColor); }
    void SetMainColor(Color c) { SetColor(kMainColor, c); }

    // A copy named "<name> (Instance)" with the same properties.
    std::shared_ptr<Material> Instantiate() const;

    const std::map<std::string, Color, std::less<>>& colors() const { return _colors; }
    const std::map<std::string, float, std::less<>>& floats() const { return _floats; }

private:
    template <class T>
    static void Set(std::map<std::string, T, std::less<>>& properties, std::string_view name, T value) {
        if (auto it = properties.find(name); it != properties.end())
            it->second = value;
        else
            properties.emplace(std::string(name), value);
    }
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
};
