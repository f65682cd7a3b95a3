#pragma once

class GameObject;
class Transform;

// Floor numbering of the building: storeys are 3 units high, floor 1 spans y in [0, 3),
// and every per-floor list is indexed by floor - 1.
class Global_Functions {
public:
    static constexpr int StoreyHeight = 3;

    static int CalculateFloor(const GameObject& obj);
    static int CalculateFloor(const Transform& t);
    static int CalculateHeight(int floor) { return StoreyHeight * floor - StoreyHeight; }
    static int FloorToArray(int floor) { return floor - 1; }
};
