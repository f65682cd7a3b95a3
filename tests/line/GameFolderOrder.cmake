# Fails when a game folder reaches one that sits above it in the dependency order: the
# components (app/ to menu/) never use the scene builders or the bot, and the builders
# never use the bot. Among the components the calls go both ways, as the game has them.
include(${CMAKE_CURRENT_LIST_DIR}/Includes.cmake)
includes_matching(components "^src/(app|building|passengers|level|hud|menu)/" "" "(scenes|bot)/")
includes_matching(builders "^src/scenes/" "" "bot/")
if(components OR builders)
  message(FATAL_ERROR "a game folder uses one above it (see docs/architecture.md):${components}${builders}")
endif()
