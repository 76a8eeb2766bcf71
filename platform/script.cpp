/*
 * Turns the text of a test script into a list of commands, stopping at the first bad line. Each
 * line is cut into a command word and the rest, and the word is looked up in a fixed table that
 * says whether the rest is one text or a run of numbers. Text commands then get their own parsing
 * where they need it, while number commands go through count, sign and length checks. A caller
 * sees either the whole script's commands or an error with none, so it never runs half a script.
 */
#include "platform/script.h"

#include <cctype>
#include <cmath>
#include <set>
#include <map>
#include <sstream>
#include <string_view>

namespace spider {
namespace {

// Carriage returns count as blanks here, so lines from a file with CRLF endings parse like any
// others. A string of blanks alone gives an empty one.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole word must be a number: "12px" stops strtod early and fails. The finite test turns away
// "inf", "nan" and values too large for a double. `out` may be written even when the result is
// false.
bool ParseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// The number range is inclusive and is tested just for commands that do not want text.
struct Shape {
    ScriptCommand::Kind kind;
    int minNumbers, maxNumbers;
    bool wantsText;  // the rest of the line is one text argument
};

const std::map<std::string, Shape>& Shapes() {
    using K = ScriptCommand::Kind;
    // `screen` is listed as text although it carries numbers, because its mixed separators need
    // ParseScreen. Lookup is case-sensitive, so "Tap" is unknown.
    static const std::map<std::string, Shape> shapes = {
        {"frames", {K::Frames, 1, 1, false}},     {"wait", {K::Wait, 1, 1, false}},
        {"tap", {K::Tap, 2, 2, false}},           {"tap-object", {K::TapObject, 0, 0, true}},
        {"drag", {K::Drag, 4, 5, false}},         {"press", {K::Press, 2, 2, false}},
        {"move", {K::Move, 2, 2, false}},         {"release", {K::Release, 0, 0, false}},
        {"type", {K::Type, 0, 0, true}},          {"key", {K::Key, 0, 0, true}},
        {"pause", {K::Pause, 0, 0, false}},       {"resume", {K::Resume, 0, 0, false}},
        {"clock", {K::Clock, 1, 1, false}},       {"screenshot", {K::Screenshot, 0, 0, true}},
        {"dump", {K::Dump, 0, 0, true}},          {"quit", {K::Quit, 0, 0, false}},
        {"kill", {K::Kill, 0, 0, false}},         {"service", {K::Service, 0, 0, true}},
        {"screen", {K::Screen, 0, 0, true}},
    };
    return shapes;
}

// Key names as the window reports them (lower case): letters, digits, and the named keys.
bool KnownKey(const std::string& name) {
    static const std::set<std::string> named = {
        "escape", "space", "return", "tab", "backspace", "delete", "insert", "home", "end", "pageup", "pagedown",
        "left", "right", "up", "down", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    // The cast matters: isalnum is undefined for a negative char, which a byte of UTF-8 can be.
    if (name.size() == 1) return std::isalnum(static_cast<unsigned char>(name[0])) != 0;
    return named.count(name) > 0;
}

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// "WxH X,Y,W,H [left|right]": the screen and its safe area, as a phone reports them after a turn.
bool ParseScreen(const std::string& rest, ScriptCommand& cmd) {
    std::istringstream args(rest);
    std::string size, safe, side, extra;
    args >> size >> safe >> side >> extra;
    if (size.empty() || safe.empty() || !extra.empty()) return false;
    // Appends to `out`, so the order of the two calls below fixes the layout: "2400x1080
    // 160,0,2240,1080" gives 2400, 1080, 160, 0, 2240, 1080. A failure can leave some numbers
    // behind; the caller drops the command then.
    auto numbers = [](std::string s, char sep, size_t count, std::vector<double>& out) {
        for (char& ch : s)
            if (ch == sep) ch = ' ';
        std::istringstream in(s);
        std::string w;
        size_t n = 0;
        while (in >> w) {
            double v;
            if (!ParseNumber(w, v)) return false;
            out.push_back(v);
            ++n;
        }
        return n == count;
    };
    if (!numbers(size, 'x', 2, cmd.numbers) || !numbers(safe, ',', 4, cmd.numbers)) return false;
    // The two screen sides must be whole numbers from 64 to kMaxScreenSide.
    for (size_t i = 0; i < 2; ++i)
        if (cmd.numbers[i] < 64 || cmd.numbers[i] > kMaxScreenSide || cmd.numbers[i] != std::floor(cmd.numbers[i]))
            return false;
    side = Lower(side);
    if (!side.empty() && side != "left" && side != "right") return false;
    cmd.text = side.empty() ? "left" : side;
    return true;
}

}  // namespace

// Rounds up to whole frames, so 0.31 s at 1/60 (18.6) takes 19. The small subtraction keeps a
// quotient that floating point leaves a hair above 18 from costing an extra frame.
int64_t FramesFor(double seconds, double dt) { return static_cast<int64_t>(std::ceil(seconds / dt - 1e-6)); }

// `dt` is a divisor and must be above zero. An empty source is valid and gives no commands.
ParsedScript ParseScript(const std::string& source, double dt) {
    ParsedScript result;
    // Editors may begin a UTF-8 file with a byte-order mark; it is not part of the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(source.starts_with(kByteOrderMark) ? source.substr(kByteOrderMark.size()) : source);
    std::string raw;
    int lineNo = 0;
    // Reads the current `lineNo` and `raw` by reference, and drops the commands gathered so far.
    // Each caller must return right after it.
    auto fail = [&](const std::string& msg) {
        result.error = std::to_string(lineNo) + ": " + msg + " (\"" + Trim(raw) + "\")";
        result.commands.clear();
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // A '#' cuts the line even inside an object or file name: "dump a#b" leaves "a". Lines
        // starting with "type" are spared, so that a '#' can be typed.
        if (auto hash = line.find('#'); hash != std::string::npos && line.rfind("type", 0) != 0) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::string word = line.substr(0, line.find_first_of(" \t"));
        std::string rest = Trim(line.substr(word.size()));
        auto it = Shapes().find(word);
        if (it == Shapes().end()) {
            fail("unknown command '" + word + "'");
            return result;
        }
        const Shape& shape = it->second;
        ScriptCommand cmd{shape.kind, lineNo, {}, {}};
        if (shape.wantsText) {
            // Trimming empties `rest` when only blanks are to be typed, so `raw` is asked whether
            // a space followed the command. A bare "type" still fails.
            if (rest.empty() && !(word == "type" && raw.find("type ") != std::string::npos)) {
                fail("'" + word + "' needs an argument");
                return result;
            }
            cmd.text = rest;
            if (shape.kind == ScriptCommand::Kind::Service) {
                // SECTION KEY VALUE; the value is the rest of the line.
                std::istringstream args(rest);
                std::string section, key;
                args >> section >> key;
                std::string value;
                std::getline(args, value);
                value = Trim(value);
                // The value comes last, so this one test also catches a missing section or key.
                // "service a b c d" gives the words "a", "b" and "c d".
                if (value.empty()) {
                    fail("'service' takes SECTION KEY VALUE");
                    return result;
                }
                cmd.words = {section, key, value};
            } else if (shape.kind == ScriptCommand::Kind::Screen) {
                if (!ParseScreen(rest, cmd)) {
                    fail("'screen' takes WxH X,Y,W,H [left|right], e.g. screen 2400x1080 160,0,2240,1080 left");
                    return result;
                }
            } else if (shape.kind == ScriptCommand::Kind::Key) {
                cmd.text = Lower(rest);
                if (!KnownKey(cmd.text)) {
                    fail("unknown key '" + rest + "'");
                    return result;
                }
            }
            // Typed text is kept as written after the one space that follows the command,
            // so leading and trailing blanks can be typed too.
            if (word == "type") {
                std::string raw2 = raw;
                if (!raw2.empty() && raw2.back() == '\r') raw2.pop_back();
                // Skips the four letters and one space: "type  hi" types " hi", with one blank
                // kept. The test below keeps substr from throwing on a start past the end.
                const size_t at = raw2.find("type") + 5;
                if (at <= raw2.size()) cmd.text = raw2.substr(at);
            }
        } else {
            std::istringstream args(rest);
            std::string a;
            while (args >> a) {
                double v;
                if (word == "clock" && !a.empty() && a[0] == '+') a = a.substr(1);
                if (!ParseNumber(a, v)) {
                    fail("'" + a + "' is not a number");
                    return result;
                }
                cmd.numbers.push_back(v);
            }
            int n = static_cast<int>(cmd.numbers.size());
            if (n < shape.minNumbers || n > shape.maxNumbers) {
                fail("'" + word + "' takes " + std::to_string(shape.minNumbers) +
                     (shape.maxNumbers != shape.minNumbers ? " to " + std::to_string(shape.maxNumbers) : "") +
                     " numbers");
                return result;
            }
            // Relies on the count check above: these commands have at least one number by now, and
            // a drag's fifth is read only when n is 5.
            if ((word == "frames" && (cmd.numbers[0] < 0 || cmd.numbers[0] != std::floor(cmd.numbers[0]))) ||
                (word == "wait" && cmd.numbers[0] < 0) || (word == "drag" && n == 5 && cmd.numbers[4] < 0)) {
                fail("'" + word + "' needs a count or time of zero or more");
                return result;
            }
            // The length stays a double, so a huge time can be compared before anything casts it
            // to an integer. "wait 5" at 1/60 counts as 300 frames, and a drag without a time as
            // 0.3 s, or 18.
            const double frames = word == "frames"                 ? cmd.numbers[0]
                                  : word == "wait"                 ? cmd.numbers[0] / dt
                                  : word == "drag"                 ? (n == 5 ? cmd.numbers[4] : 0.3) / dt
                                                                   : 0;
            if (frames > static_cast<double>(kMaxScriptFrames)) {
                fail("'" + word + "' would run more than " + std::to_string(kMaxScriptFrames) + " frames");
                return result;
            }
            // The limit holds in both directions, since the clock may also be moved back.
            if (word == "clock" && std::abs(cmd.numbers[0]) > kMaxClockHours) {
                fail("'clock' moves the clock by at most " + std::to_string(static_cast<int64_t>(kMaxClockHours)) +
                     " hours");
                return result;
            }
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

}  // namespace spider
