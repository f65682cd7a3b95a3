#pragma once
#include <stdexcept>
#include <string>

// A bad asset or player-edited file: names the file, the place inside it (a
// JSON pointer such as "/maps/0/name", empty for the whole file) and what was
// expected there. what() reads "file: at /path: expected ...".
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string path, std::string expected)
        : std::runtime_error(Compose(file, path, expected)),
          _file(std::move(file)),
          _path(std::move(path)),
          _expected(std::move(expected)) {}

    const std::string& file() const { return _file; }
    const std::string& path() const { return _path; }
    const std::string& expected() const { return _expected; }

private:
    static std::string Compose(const std::string& file, const std::string& path, const std::string& expected) {
        return file + ": " + (path.empty() ? std::string() : "at " + path + ": ") + "expected " + expected;
    }

    std::string _file;
    std::string _path;
    std::string _expected;
};
