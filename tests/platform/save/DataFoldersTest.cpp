/*
 * Checks how the data folders follow from XDG_DATA_HOME and HOME, with the variables set for one
 * test at a time and put back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/save/DataFolders.hpp"

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string because a later setenv may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    // Not copied: the name must outlive the object, as the literals here do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataFolders, FollowXdgDataHomeAndKeepServiceRecordsBesideTheSaveFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg");
    EXPECT_EQ(DataFolders::SaveFolder(), "/srv/xdg/torvane");
    EXPECT_EQ(DataFolders::GameServiceFolder(), "/srv/xdg/torvane-service");
}

TEST(DataFolders, IgnoreARelativeXdgDataHomeAndUseHome) {
    ScopedEnv xdg("XDG_DATA_HOME", "relative/path");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DataFolders::SaveFolder(), "/home/player/.local/share/torvane");
}

}  // namespace
