#pragma once
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// An executable's command line: each flag is declared once, with its value's type, its
// range and a line of help, and written straight into the variable it sets; --help
// lists every flag from the same declarations. Adding a flag is one declaration:
//
//     cli.Integer("--seed", "N", "the run's random seed", options.seed);
//     cli.Number("--seconds", "S", "how long to play", options.seconds, 0, 86400);
//
// Every value is read as its type and refused, naming the flag, the value and what
// was expected ("torvane: --seed '1.5': expected a whole number from 0 to ..."):
// integers in their range (fractions, "nan", "inf" and signs an unsigned type cannot
// hold are not integers), finite numbers in their range, non-empty texts and paths,
// one of a choice's words. Unknown flags and missing values are refused the same way.
class CommandLine {
public:
    CommandLine(std::string program, std::string summary);

    // Declarations, in the order --help lists them. A flag that is not given leaves its
    // variable as it was (its default).
    void Flag(std::string name, std::string help, bool& into);
    void Text(std::string name, std::string meta, std::string help, std::string& into);
    void Path(std::string name, std::string meta, std::string help, std::filesystem::path& into);
    void Choice(std::string name, std::vector<std::string> choices, std::string help, std::string& into);
    // Every value after this flag, at least one (--validate FILE...).
    void Rest(std::string name, std::string meta, std::string help, std::vector<std::string>& into);
    template <class Real>
    void Number(std::string name, std::string meta, std::string help, Real& into, std::type_identity_t<Real> min,
                std::type_identity_t<Real> max) {
        static_assert(std::is_floating_point_v<Real>);
        Declare(
            std::move(name), std::move(meta), std::move(help), Range(double(min), double(max)),
            [&into, min, max](const std::string& text) {
                const auto v = ParseNumber(text, min, max);
                if (v) into = static_cast<Real>(*v);
                return v.has_value();
            },
            "a number " + Range(double(min), double(max)));
    }
    template <class Int>
    void Integer(std::string name, std::string meta, std::string help, Int& into,
                 Int min = std::numeric_limits<Int>::lowest(), Int max = std::numeric_limits<Int>::max()) {
        static_assert(std::is_integral_v<Int> && !std::is_same_v<Int, bool>);
        Declare(
            std::move(name), std::move(meta), std::move(help), Range(min, max),
            [&into, min, max](const std::string& text) {
                const auto v = ParseWhole(text, min, max);
                if (v) into = *v;
                return v.has_value();
            },
            "a whole number " + Range(min, max));
    }

    // Reads the arguments (without the program's name). nullopt: go on and run. Otherwise
    // the exit status: 0 after printing the help to `out`, 2 after saying what is wrong on `err`.
    std::optional<int> Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    std::optional<int> Parse(int argc, char** argv);

    // Whether the flag was on the command line (a default may then be overridden).
    bool Given(std::string_view name) const;
    // The list --help prints.
    std::string Help() const;
    // The error form, for checks across flags after Parse: "program: message".
    std::string Error(const std::string& message) const { return _program + ": " + message; }

private:
    struct Option {
        std::string name;
        std::string meta;  // the value's name in the help; empty for a flag without a value
        std::string help;
        std::string range;                             // added to the help
        std::function<bool(const std::string&)> read;  // false: the value is refused
        std::string expected;
        bool rest = false;
        std::function<void()> set;  // flags without a value
        bool given = false;
    };

    void Declare(std::string name, std::string meta, std::string help, std::string range,
                 std::function<bool(const std::string&)> read, std::string expected);
    Option* Find(std::string_view name);

    template <class T>
    static std::function<bool(const std::string&)> NonEmpty(T& into) {
        return [&into](const std::string& text) {
            if (text.empty()) return false;
            into = text;
            return true;
        };
    }
    template <class T>
    static std::string Range(T min, T max) {
        return "from " + std::to_string(min) + " to " + std::to_string(max);
    }
    static std::string Range(double min, double max);
    // Decimal digits only (a sign where the type has one); fractions, exponents, spaces are refused.
    template <class Int>
    static std::optional<Int> ParseWhole(const std::string& text, Int min, Int max) {
        Int v{};
        const char* end = text.data() + text.size();
        const auto [at, ec] = std::from_chars(text.data(), end, v);
        if (text.empty() || ec != std::errc() || at != end || v < min || v > max) return std::nullopt;
        return v;
    }
    static std::optional<double> ParseNumber(const std::string& text, double min, double max);

    std::string _program;
    std::string _summary;
    std::vector<Option> _options;
};
