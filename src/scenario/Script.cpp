/*
 * Turns script text into numbered lines of words in a single pass. Parsing cuts the text at
 * newlines and hands each piece to the splitter, which throws with the line number as soon as a
 * quote is misplaced or left open.
 */
#include "scenario/Script.h"

namespace scenario {

namespace {

// Counting '\r' as a blank lets files with CRLF line ends parse like any other.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words of one line, comment removed.
std::vector<Word> split(std::string_view text, int number) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (blank(text[i])) {
            ++i;
            continue;
        }
        if (text[i] == '#') break;
        Word word;
        if (text[i] == '"') {
            word.quoted = true;
            ++i;
            for (;; ++i) {
                if (i >= text.size()) throw ScriptError(number, "unterminated quoted text");
                if (text[i] == '"') break;
                if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
                word.text += text[i];
            }
            ++i; // the closing quote
            // "a"b is refused, while "a"#b is the word a followed by a comment.
            if (i < text.size() && !blank(text[i]) && text[i] != '#')
                throw ScriptError(number, "a quoted text must be followed by a blank");
        } else {
            for (; i < text.size() && !blank(text[i]) && text[i] != '#'; ++i) {
                if (text[i] == '"') throw ScriptError(number, "a quote inside a word; quote the whole text");
                word.text += text[i];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace

Script Script::parse(std::string_view text) {
    // Some editors begin a UTF-8 file with a byte-order mark; it is not part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Script script;
    int number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        ++number;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::vector<Word> words = split(text.substr(start, end - start), number);
        // Dropped lines have still been counted, so a command after two blank lines is number 3.
        if (!words.empty()) script.lines_.push_back({number, std::move(words)});
        start = end + 1;
    }
    return script;
}

} // namespace scenario
