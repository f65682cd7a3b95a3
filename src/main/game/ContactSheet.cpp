/*
 * Plays a list of buildings for the same length of time and joins one captured frame of each into
 * a single picture. Render takes one window through the list, loading, fast-forwarding and
 * capturing, then hands the tiles to Compose, which just copies pixels and needs no window. Tiles
 * keep the order of the list.
 */
#include "main/game/ContactSheet.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "main/sim/LevelRun.hpp"
#include "platform/core/SceneManager.hpp"

GlScreenshot ContactSheet::Render(const WindowGame::Options& options, const std::vector<int>& buildIndices,
                                  double seconds) {
    std::vector<GlScreenshot> tiles;
    if (buildIndices.empty()) return Compose(tiles);
    // One window for all: each building after the first is loaded as the game loads a level.
    WindowGame::Options o = options;
    // The first building is the window's starting scene, so the loop below loads from index 1 on.
    o.session.scene = std::to_string(buildIndices.front());
    WindowGame game(o);
    for (size_t i = 0; i < buildIndices.size(); ++i) {
        if (i > 0) Scenes::LoadScene(buildIndices[i]);
        // FastForward takes a moment on the engine's clock, not a duration, so each tile counts
        // from the reading after its own load.
        const double start = game.engine().time().unscaledTime;
        game.FastForward(start + seconds - LevelRun::Step);  // the drawn step lands on `seconds`
        tiles.push_back(game.DrawAndCapture());
    }
    return Compose(tiles);
}

GlScreenshot ContactSheet::Compose(const std::vector<GlScreenshot>& tiles) {
    GlScreenshot sheet;
    if (tiles.empty()) return sheet;
    const int w = tiles.front().width, h = tiles.front().height;
    for (const GlScreenshot& t : tiles)
        if (t.width != w || t.height != h) throw std::invalid_argument("contact sheet tiles differ in size");
    const int count = static_cast<int>(tiles.size());
    const int columns = std::min(count, Columns);
    // Rounds up: seven tiles give (7 + 4) / 5 = 2 rows.
    const int rows = (count + Columns - 1) / Columns;
    sheet.width = w * columns;
    sheet.height = h * rows;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4, 0);
    // Unfilled cells need full alpha to be black rather than transparent.
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) sheet.rgba[i + 3] = 255;
    const size_t tileRow = static_cast<size_t>(w) * 4, sheetRow = static_cast<size_t>(sheet.width) * 4;
    for (int i = 0; i < count; ++i) {
        // x0 is in bytes, y0 in pixel rows: tile 6 at 540 by 960 gets 2160 and 960.
        const size_t x0 = static_cast<size_t>(i % Columns) * tileRow;
        const size_t y0 = static_cast<size_t>(i / Columns * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(sheet.rgba.data() + (y0 + static_cast<size_t>(y)) * sheetRow + x0,
                        tiles[static_cast<size_t>(i)].rgba.data() + static_cast<size_t>(y) * tileRow, tileRow);
    }
    return sheet;
}
