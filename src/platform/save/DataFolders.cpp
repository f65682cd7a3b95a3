/*
 * Resolves one base folder, by build and environment, and hangs both game folders under it,
 * without creating either.
 */
#include "platform/save/DataFolders.hpp"

#include <cstdlib>

namespace {

std::filesystem::path Base() {
#ifdef __EMSCRIPTEN__
    return "/home/web_user";
#else
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) return xdg;
    // An empty HOME would give the relative .local/share, so it falls through to the working
    // directory.
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share";
    return std::filesystem::current_path();
#endif
}

}  // namespace

std::filesystem::path DataFolders::SaveFolder() { return Base() / "torvane"; }

std::filesystem::path DataFolders::GameServiceFolder() { return Base() / "torvane-service"; }
