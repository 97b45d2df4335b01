// Splitting a script into lines of words.
#include "scenario/Script.h"

#include <gtest/gtest.h>

namespace scenario {
namespace {

// Parses a text that should hold exactly one line and returns a copy of its words, since the
// script dies with this function. A wrong line count is reported without stopping, and no lines at
// all gives an empty list instead of an index out of range.
std::vector<Word> words(std::string_view text) {
    const Script script = Script::parse(text);
    EXPECT_EQ(script.lines().size(), 1u);
    return script.lines().empty() ? std::vector<Word>{} : script.lines()[0].words;
}

TEST(Script, SplitsWordsAtBlanksAndKeepsQuotedTextsWhole) {
    EXPECT_EQ(words("expect  text\tmissions \"30\""),
              (std::vector<Word>{{"expect", false}, {"text", false}, {"missions", false}, {"30", true}}));
    EXPECT_EQ(words("expect log \"Level 31 # not a comment\"  # a comment"),
              (std::vector<Word>{{"expect", false}, {"log", false}, {"Level 31 # not a comment", true}}));
    // Only the quote and the backslash are escapes; a backslash before n stays as two characters.
    EXPECT_EQ(words(R"(expect log "say \"hi\" \\ \n")"),
              (std::vector<Word>{{"expect", false}, {"log", false}, {R"(say "hi" \ \n)", true}}));
    // The quoted flag keeps an empty text as a word of its own.
    EXPECT_EQ(words("expect text Title \"\""),
              (std::vector<Word>{{"expect", false}, {"text", false}, {"Title", false}, {"", true}}));
    EXPECT_EQ(words("wait 1#comment right after a word"), (std::vector<Word>{{"wait", false}, {"1", false}}));
}

TEST(Script, NumbersLinesInTheFileSkippingBlanksAndComments) {
    // The lines count as 1 heading, 2 empty, 3 start, 4 blanks, 5 comment, 6 wait and 7 the quoted
    // text, which needs no newline at its end. The carriage return after start must not become
    // part of the word.
    const Script script = Script::parse("# heading\n\nstart\r\n   \n  # indented comment\nwait 1\n\"quoted\"");
    ASSERT_EQ(script.lines().size(), 3u);
    EXPECT_EQ(script.lines()[0].number, 3);
    EXPECT_EQ(script.lines()[0].words, (std::vector<Word>{{"start", false}}));
    EXPECT_EQ(script.lines()[1].number, 6);
    EXPECT_EQ(script.lines()[2].number, 7);
    EXPECT_TRUE(Script::parse("").lines().empty());
}

TEST(Script, RejectsBadQuotingWithTheLine) {
    const struct {
        const char* text;
        int line;
        const char* why;
    } cases[] = {
        {"start\nexpect text Title \"Hello", 2, "unterminated quoted text"},
        {"expect text Title \"Hello\"World", 1, "a quoted text must be followed by a blank"},
        {"\n\nexpect text Ti\"tle\" x", 3, "a quote inside a word; quote the whole text"},
    };
    // A plain EXPECT_THROW could not look at the line and the message, so the exception is caught
    // by hand and a parse that succeeds is reported as a failure. The message itself carries no
    // line number.
    for (const auto& c : cases) {
        try {
            Script::parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_STREQ(e.what(), c.why) << c.text;
        }
    }
}

} // namespace
} // namespace scenario
