#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/Component.hpp"

// A small number for each component class, taken when the first component of that class is
// added. Whether a class is a T (T itself or one of its bases) is found once per pair, by a
// dynamic_cast of the first such component asked, and remembered, so the look-ups by type that
// run every frame over many objects (GetComponent and its kin) read a table instead of walking
// the class hierarchy. The engine runs on one thread, and so do these tables.
class ComponentType {
public:
    template <class T>
    static uint32_t Of() {
        static const uint32_t id = s_classes++;
        return id;
    }

    // dynamic_cast<T*>(c), answered from the table after the first time for c's class.
    template <class T>
    static T* Cast(Component* c) {
        static_assert(std::is_base_of_v<Component, T>, "components are looked up by a component class");
        if constexpr (std::is_same_v<T, Component>) {
            return c;
        } else {
            static std::vector<uint8_t> known;  // by class number: 0 not asked yet, 1 a T, 2 not
            const uint32_t k = c->_typeId;
            if (k >= known.size()) known.resize(k + 1, 0);
            uint8_t& answer = known[k];
            if (answer == 0) answer = dynamic_cast<T*>(c) ? 1 : 2;
            return answer == 1 ? static_cast<T*>(c) : nullptr;
        }
    }

private:
    static inline uint32_t s_classes = 0;
};
