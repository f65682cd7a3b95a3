#pragma once
#include <vector>

#include "main/game/WindowGame.hpp"
#include "platform/gl/GlScreenshot.hpp"

// Every building at the same second of bot play, side by side, each tile at the window's
// size (a phone by default), so all ten can be judged at a glance: building 1 top left,
// then along the row, five to a row.
class ContactSheet {
public:
    static constexpr int Columns = 5;

    // Plays each of `buildIndices` for `seconds` in one window made from `options`
    // and lays the frames out in order. Throws what WindowGame throws.
    static GlScreenshot Render(const WindowGame::Options& options, const std::vector<int>& buildIndices,
                               double seconds);

    // `tiles` (all of one size) in rows of Columns; an unfilled row stays black.
    static GlScreenshot Compose(const std::vector<GlScreenshot>& tiles);
};
