#pragma once

// The physics layers of the level's objects. A tap ray-casts the door layer only; a
// passenger's parts move from the floor layer to the car layer while it rides.
struct Layers {
    static constexpr int Floor = 3;
    static constexpr int Door = 7;
    static constexpr int Car = 11;
};
