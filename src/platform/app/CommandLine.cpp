/*
 * Turns each declaration into an Option whose closure writes straight into the caller's variable,
 * then runs those closures while walking the arguments. A flag without a value fills `set`; the
 * kinds that take values go through Declare, which fills `read`, and Parse tells them apart by
 * whether `set` is there. The variables are captured by reference, so they must outlive Parse.
 * Values read before a refused one stay written.
 */
#include "platform/app/CommandLine.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string Shortest(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

CommandLine::CommandLine(std::string program, std::string summary)
    : _program(std::move(program)), _summary(std::move(summary)) {}

void CommandLine::Declare(std::string name, std::string meta, std::string help, std::string range,
                          std::function<bool(const std::string&)> read, std::string expected) {
    Option o;
    o.name = std::move(name);
    o.meta = std::move(meta);
    o.help = std::move(help);
    o.range = std::move(range);
    o.read = std::move(read);
    o.expected = std::move(expected);
    _options.push_back(std::move(o));
}

void CommandLine::Flag(std::string name, std::string help, bool& into) {
    Option o;
    o.name = std::move(name);
    o.help = std::move(help);
    // `read` stays empty here, so Parse must test `set` first and move on without consuming a
    // value.
    o.set = [&into] { into = true; };
    _options.push_back(std::move(o));
}

void CommandLine::Text(std::string name, std::string meta, std::string help, std::string& into) {
    Declare(std::move(name), std::move(meta), std::move(help), "", NonEmpty(into), "a text that is not empty");
}

void CommandLine::Path(std::string name, std::string meta, std::string help, std::filesystem::path& into) {
    Declare(std::move(name), std::move(meta), std::move(help), "", NonEmpty(into), "a path that is not empty");
}

void CommandLine::Choice(std::string name, std::vector<std::string> choices, std::string help, std::string& into) {
    std::string words;
    // Joins the words for the refusal message: a, b, c becomes "a, b or c", and a single choice
    // stands alone.
    for (size_t i = 0; i < choices.size(); ++i)
        words += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    std::string meta;
    for (const auto& c : choices) meta += (meta.empty() ? "" : "|") + c;
    // `choices` is captured by copy because the parameter is gone when Parse calls the closure;
    // `into` is the caller's and is captured by reference.
    Declare(
        std::move(name), std::move(meta), std::move(help), "",
        [&into, choices](const std::string& text) {
            if (std::find(choices.begin(), choices.end(), text) == choices.end()) return false;
            into = text;
            return true;
        },
        words);
}

void CommandLine::Rest(std::string name, std::string meta, std::string help, std::vector<std::string>& into) {
    Declare(
        std::move(name), std::move(meta), std::move(help), "",
        [&into](const std::string& text) {
            if (text.empty()) return false;
            into.push_back(text);
            return true;
        },
        "a path that is not empty");
    // Declare appends, so back() is the option just declared.
    _options.back().rest = true;
}

std::string CommandLine::Range(double min, double max) { return "from " + Shortest(min) + " to " + Shortest(max); }

std::optional<double> CommandLine::ParseNumber(const std::string& text, double min, double max) {
    // Plain decimal notation only: strtod would also take "nan", "inf", hex and leading spaces.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    });
    if (!plain) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The character test still lets through texts such as "1-2", where strtod stops after the 1
    // and `end` falls short of the text's end. "1e999" is read whole but overflows to infinity,
    // which isfinite refuses. Both bounds are inclusive.
    if (end != text.c_str() + text.size() || !std::isfinite(v) || v < min || v > max) return std::nullopt;
    return v;
}

// The pointer leads into _options, so it holds only until another declaration grows the vector.
// With duplicate names the first declared wins.
CommandLine::Option* CommandLine::Find(std::string_view name) {
    for (Option& o : _options)
        if (o.name == name) return &o;
    return nullptr;
}

bool CommandLine::Given(std::string_view name) const {
    for (const Option& o : _options)
        if (o.name == name) return o.given;
    return false;
}

std::optional<int> CommandLine::Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto refuse = [&](const std::string& message) {
        err << Error(message) << " (" << _program << " --help lists the flags)\n";
        return 2;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help is recognised only where a flag is expected: right after a flag that takes a value,
        // "--help" is read as that value.
        if (a == "--help" || a == "-h") {
            out << Help();
            return 0;
        }
        Option* o = Find(a);
        if (!o) return refuse(Quoted(a) + ": expected one of the flags");
        // Marked before the value is read, so Given reports the flag even if its value is then
        // refused.
        o->given = true;
        if (o->set) {
            o->set();
            continue;
        }
        if (o->rest) {
            if (i + 1 >= args.size()) return refuse(a + ": expected at least one " + o->meta);
            // The first ++i steps from the flag to its first value. Everything after it goes to
            // `read`, even words that look like flags, so a rest flag has to come last.
            for (++i; i < args.size(); ++i)
                if (!o->read(args[i])) return refuse(a + " " + Quoted(args[i]) + ": expected " + o->expected);
            break;
        }
        if (i + 1 >= args.size()) return refuse(a + ": expected a value (" + o->meta + ")");
        // Moves i onto the value, so the loop's own ++i lands on the next flag. A repeated flag is
        // simply read again, and for a single variable the last value stands.
        const std::string& value = args[++i];
        if (!o->read(value)) return refuse(a + " " + Quoted(value) + ": expected " + o->expected);
    }
    return std::nullopt;
}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    return Parse(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

std::string CommandLine::Help() const {
    std::vector<std::string> left;
    size_t width = 0;
    for (const Option& o : _options) {
        left.push_back(o.name + (o.meta.empty() ? "" : " " + o.meta));
        width = std::max(width, left.back().size());
    }
    // Added after the width was measured, so `left` has one entry more than _options, and the loop
    // below stops before it.
    left.push_back("--help");
    std::ostringstream s;
    s << "usage: " << _program << " [flags]\n" << _summary << "\n\n";
    for (size_t i = 0; i < _options.size(); ++i) {
        const Option& o = _options[i];
        s << "  " << left[i] << std::string(width - left[i].size() + 2, ' ') << o.help;
        if (!o.range.empty()) s << " (" << o.range << ")";
        s << "\n";
    }
    // "--help" has 6 characters: with a width of 10 it gets 6 spaces, which lines it up with the
    // rest. At a width below 6 the unsigned subtraction would wrap round, hence the fixed 2.
    s << "  " << left.back() << std::string(width > 6 ? width - 6 + 2 : 2, ' ') << "this list\n";
    return s.str();
}
