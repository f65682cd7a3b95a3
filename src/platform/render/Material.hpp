#pragma once
#include <map>
#include <memory>
#include <string>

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

    void SetColor(const std::string& property, Color value) { _colors[property] = value; }
    void SetFloat(const std::string& property, float value) { _floats[property] = value; }
    Color GetColor(const std::string& property) const;
    float GetFloat(const std::string& property) const;
    bool HasColor(const std::string& property) const { return _colors.count(property) != 0; }
    bool HasFloat(const std::string& property) const { return _floats.count(property) != 0; }

    Color color() const { return GetColor(kMainColor); }
    void SetMainColor(Color c) { SetColor(kMainColor, c); }

    // A copy named "<name> (Instance)" with the same properties.
    std::shared_ptr<Material> Instantiate() const;

    const std::map<std::string, Color>& colors() const { return _colors; }
    const std::map<std::string, float>& floats() const { return _floats; }

private:
    std::map<std::string, Color> _colors;
    std::map<std::string, float> _floats;
};
