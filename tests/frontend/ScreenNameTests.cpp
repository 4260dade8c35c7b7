// The screen's name on the issue as built, at every stage of a run: the
// front-ends label their picture with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDirectory.h"
#include "data/IndexLookup.h"
#include "frontends/shared/ScreenName.h"
#include "machine/VirtualPc.h"
#include "platform/ScanCodes.h"
#include "support/RealIssue.h"
#include "support/ScriptedInput.h"

namespace zx::frontend {
namespace {

class ScreenNameOnTheIssue : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(testing::BuiltIssueFile(), directory.path() / "ZANDREX.EXE");
    }

    testing::TempDirectory directory;
};

std::string Page(int page, int count) {
    return ", page " + std::to_string(page) + " of " + std::to_string(count);
}

TEST_F(ScreenNameOnTheIssue, NamesEveryStageOfARun) {
    machine::VirtualPcOptions options;
    options.directory = directory.path();
    machine::VirtualPc pc(options);
    testing::ScriptedInput script(pc);
    std::vector<std::string> seen;
    const auto look = [&seen](machine::VirtualPc& at) { seen.push_back(ScreenName(at)); };
    const int firstArticle = data::ArticleNumberOf(1, 1);
    const int firstArticlePages = data::ArticlePageCountOf(static_cast<std::uint8_t>(firstArticle));
    const int secondArticle = data::ArticleNumberOf(1, 2);
    const int secondArticlePages =
        data::ArticlePageCountOf(static_cast<std::uint8_t>(secondArticle));
    ASSERT_GE(firstArticlePages, 2);
    script.inspect(look)
        .key(key::Space)
        .inspect(look)
        .key(key::Space)
        .inspect(look)
        .key(key::Enter)
        .inspect(look)
        .key(key::Down)
        .inspect(look)
        // The mouse cursor over the page counter: its digits are still read.
        .mouse(40, 45)
        .inspect(look)
        .key(key::Esc)
        .inspect(look)
        .key(key::Down)
        .key(key::Enter)
        .inspect(look)
        .key(key::Esc)
        .key(key::Right)
        .inspect(look)
        .key(key::Esc)
        .inspect(look)
        .key(key::Space)
        .inspect(look)
        .key(key::Space);
    const testing::RunOutcome outcome = testing::RunReaderOn(pc);
    EXPECT_TRUE(outcome.terminated);
    const std::vector<std::string> expected = {
        "Start screen, press any key",
        "Title picture, press any key",
        "Contents" + Page(1, 3),
        "Article " + std::to_string(firstArticle) + Page(1, firstArticlePages),
        "Article " + std::to_string(firstArticle) + Page(2, firstArticlePages),
        "Article " + std::to_string(firstArticle) + Page(2, firstArticlePages),
        "Contents" + Page(1, 3),
        "Article " + std::to_string(secondArticle) + Page(1, secondArticlePages),
        "Contents" + Page(1, 3),
        "Farewell picture 1 of 2: a mock warning that the computer is no longer safe, press any "
        "key",
        "Farewell picture 2 of 2: the computer may now be turned off, press any key",
    };
    EXPECT_EQ(seen, expected);
    // The closing text in words.
    const std::string closing = ScreenName(pc);
    EXPECT_EQ(closing.rfind("Text screen: Just joking! :-) ZANDREX #1 - hungarian discmagazine", 0),
              0U)
        << closing;
}

TEST(ScreenName, ATextScreenIsItsWords) {
    machine::VirtualPc pc;
    pc.BiosSetVideoMode(3);
    EXPECT_EQ(ScreenName(pc), "Empty text screen");
    pc.DosPrint("\r\n  FATAL ERROR:   $");
    pc.DosPrint("\r\n\r\nsomething   $");
    EXPECT_EQ(ScreenName(pc), "Text screen: FATAL ERROR: something");
}

}  // namespace
}  // namespace zx::frontend
