#pragma once
#include <array>
#include <optional>
#include <string_view>

// The few desktop keys the game answers to. A key counts as pressed in the frame
// whose input stage took its press, until the next input stage.
enum class Key { Up, Down, PageUp, PageDown, Enter, Escape, Count };

class Keyboard {
public:
    bool WasPressedThisFrame(Key k) const { return _pressed[static_cast<size_t>(k)]; }

    void BeginFrame() { _pressed.fill(false); }
    void Press(Key k) { _pressed[static_cast<size_t>(k)] = true; }

    // "Up", "Down", "PageUp", "PageDown", "Enter", "Escape": the names scenarios use.
    static std::optional<Key> Named(std::string_view name) {
        for (size_t i = 0; i < Names.size(); ++i)
            if (Names[i] == name) return static_cast<Key>(i);
        return std::nullopt;
    }
    static std::string_view NameOf(Key k) { return Names[static_cast<size_t>(k)]; }

private:
    static constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> Names{"Up",       "Down",  "PageUp",
                                                                                         "PageDown", "Enter", "Escape"};
    std::array<bool, static_cast<size_t>(Key::Count)> _pressed{};
};
