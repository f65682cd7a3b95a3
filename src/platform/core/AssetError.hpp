#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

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

    // A key of the file as one token of a JSON pointer (RFC 6901): "~" is
    // written "~0" and "/" is written "~1", so that "/a~1b" names the key
    // "a/b" and not a key "b" inside "a".
    static std::string PointerToken(std::string_view key) {
        std::string out;
        for (char c : key) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
        return out;
    }

    // `text` with every control character escaped (\n, \t, \u001b ...) and \ as \\, so that
    // a message is always one line: a fault never reads as a verdict on another file.
    static std::string OneLine(std::string_view text) {
        std::string out;
        for (const char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '\\')
                out += "\\\\";
            else if (c == '\n')
                out += "\\n";
            else if (c == '\r')
                out += "\\r";
            else if (c == '\t')
                out += "\\t";
            else if (u < 0x20 || u == 0x7f) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 15];
            } else {
                out += c;
            }
        }
        return out;
    }

private:
    static std::string Compose(const std::string& file, const std::string& path, const std::string& expected) {
        return OneLine(file) + ": " + (path.empty() ? std::string() : "at " + OneLine(path) + ": ") + "expected " +
               OneLine(expected);
    }

    std::string _file;
    std::string _path;
    std::string _expected;
};
