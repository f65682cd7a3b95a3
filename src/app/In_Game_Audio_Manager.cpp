/*
 * Plays a cue chosen by index, and nothing for an index outside its list; count 2 gives 1.5.
 */
#include "app/In_Game_Audio_Manager.hpp"

void In_Game_Audio_Manager::PointsAppear(int kind, float count) {
    if (kind >= 0 && kind < static_cast<int>(_points.size())) PlayCue(_points[kind], 1 + 0.25f * count);
}

void In_Game_Audio_Manager::Janitor(int kind) {
    if (kind >= 0 && kind < static_cast<int>(_janitors.size())) PlayCue(_janitors[kind]);
}
