#pragma once
// A scenario file read into lines of words. One command a line; `#` starts a
// comment outside quotes; blank lines are dropped; words are separated by
// blanks, and a word in double quotes may hold blanks (`\"` and `\\` inside it
// stand for a quote and a backslash).
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct Word {
    std::string text;
    bool quoted = false;

    friend bool operator==(const Word&, const Word&) = default;
};

struct Line {
    int number = 0; // 1-based, in the file
    std::vector<Word> words;
};

// A bad line of a script: one that cannot be split into words, or (from the
// runner's check) does not fit its command.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& why) : std::runtime_error(why), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

class Script {
public:
    // Throws ScriptError at the first line that cannot be read.
    static Script parse(std::string_view text);

    const std::vector<Line>& lines() const { return lines_; }

private:
    std::vector<Line> lines_;
};

} // namespace scenario
