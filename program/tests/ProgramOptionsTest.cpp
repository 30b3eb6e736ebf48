// The program's command line: which mode, the render's options, and what is refused.
#include "program/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace program_options_test {

// Takes the list by value, so putting the program's name in front leaves the caller's case
// untouched.
ProgramArguments Parse(std::vector<const char*> arrArguments)
{
    // The name takes index 0 as in argv, so cases list only what the user types; an empty list is
    // parsed with a count of 1, not 0.
    arrArguments.insert(arrArguments.begin(), "Lumora");
    return ParseProgramArguments(static_cast<int>(arrArguments.size()), arrArguments.data());
}

struct ModeCase {
    std::vector<const char*> arrArguments;
    ProgramMode mode;
};

// Help wins even after a complete render command. The refused lines cover unknown options, options
// with no mode, two modes at once, missing or empty values, and numbers with trailing letters.
TEST(ProgramOptions, EachCommandLineSelectsItsMode)
{
    // For --jobs the rows try both sides of the range: 0 and 257 are refused, 1 and 4 are taken. A
    // show takes exactly one document, while a render takes several.
    const ModeCase kCases[] = {
        {{}, ProgramMode::Editor},
        {{"deck.lmd"}, ProgramMode::Editor},
        {{"--help"}, ProgramMode::Help},
        {{"--render", "a.lmd", "--help"}, ProgramMode::Help},
        {{"--render", "a.lmd", "b.lmd"}, ProgramMode::Render},
        {{"a.lmd", "b.lmd"}, ProgramMode::BadUsage},
        {{"--render"}, ProgramMode::BadUsage},
        {{"--notes", "a.lmd"}, ProgramMode::BadUsage},
        {{"--frobnicate", "a.lmd"}, ProgramMode::BadUsage},
        {{"--render", "--out"}, ProgramMode::BadUsage},
        {{"--render", "--out", "", "a.lmd"}, ProgramMode::BadUsage},
        {{"--show", "a.lmd"}, ProgramMode::Show},
        {{"--show"}, ProgramMode::BadUsage},
        {{"--show", "a.lmd", "b.lmd"}, ProgramMode::BadUsage},
        {{"--show", "--render", "a.lmd"}, ProgramMode::BadUsage},
        {{"--show", "--notes", "a.lmd"}, ProgramMode::BadUsage},
        {{"--show", "--screenshot", "s.png", "a.lmd"}, ProgramMode::BadUsage},
        {{"--show", "--slides", "0", "a.lmd"}, ProgramMode::BadUsage},
        {{"--show", "--slides", "3x", "a.lmd"}, ProgramMode::BadUsage},
        {{"--show", "--slides"}, ProgramMode::BadUsage},
        {{"--slides", "2", "a.lmd"}, ProgramMode::BadUsage},
        {{"--render", "--jobs", "4", "a.lmd"}, ProgramMode::Render},
        {{"--show", "--jobs", "1", "a.lmd"}, ProgramMode::Show},
        {{"--jobs", "4", "a.lmd"}, ProgramMode::BadUsage},
        {{"--render", "--jobs", "0", "a.lmd"}, ProgramMode::BadUsage},
        {{"--render", "--jobs", "257", "a.lmd"}, ProgramMode::BadUsage},
        {{"--render", "--jobs", "2x", "a.lmd"}, ProgramMode::BadUsage},
        {{"--render", "a.lmd", "--jobs"}, ProgramMode::BadUsage},
    };
    for (const ModeCase& c : kCases) {
        // The words are joined so that a failure shows which command line it came from; the first
        // case has none and leaves an empty trace.
        std::string strLine;
        for (const char* psz : c.arrArguments)
            strLine += std::string(psz) + " ";
        SCOPED_TRACE(strLine);
        const ProgramArguments args = Parse(c.arrArguments);
        EXPECT_EQ(args.mode, c.mode);
        // An error text must be there exactly when the usage is bad, so Help and the working modes
        // must leave it empty.
        EXPECT_EQ(args.strError.empty(), c.mode != ProgramMode::BadUsage);
    }
}

// Here --slides stands before --show, so an option must be accepted before the mode it belongs to
// has been read.
TEST(ProgramOptions, TheShowTakesTheScreenTheSlidesAndTheFolder)
{
    const ProgramArguments args = Parse({"--slides", "3", "--show", "--size", "640x480", "--out", "frames", "deck.lmd"});
    // Stops the test here on a wrong mode, since the fields checked below belong to the show
    // alone.
    ASSERT_EQ(args.mode, ProgramMode::Show);
    EXPECT_EQ(args.show.strDocument, "deck.lmd");
    EXPECT_EQ(args.show.nScreenWidth, 640);
    EXPECT_EQ(args.show.nScreenHeight, 480);
    EXPECT_EQ(args.show.nSlides, 3);
    EXPECT_EQ(args.show.strOutFolder, "frames");
    EXPECT_EQ(Parse({"--show", "--jobs", "3", "deck.lmd"}).show.nJobs, 3);

    const ProgramArguments defaults = Parse({"--show", "deck.lmd"});
    ASSERT_EQ(defaults.mode, ProgramMode::Show);
    EXPECT_EQ(defaults.show.nScreenWidth, 1024);
    EXPECT_EQ(defaults.show.nScreenHeight, 768);
    // The command line refuses --slides 0, so 0 here can only mean that the option was not given.
    EXPECT_EQ(defaults.show.nSlides, 0);
    EXPECT_EQ(defaults.show.strOutFolder, "out");
    EXPECT_EQ(defaults.show.nJobs, 0);
}

// The mode stands third on this line, after a size and a document, so neither may depend on
// --render coming first.
TEST(ProgramOptions, TheRenderTakesItsOptionsInAnyOrderAndNamesAfterTheDoubleDash)
{
    // After the bare double dash a word is a document even if it starts with dashes; before it, an
    // unknown option such as --frobnicate makes the line bad usage.
    const ProgramArguments args =
        Parse({"--size", "320x240", "a.lmd", "--render", "--masters", "--out", "pictures", "--notes", "--jobs", "2", "--",
               "--odd.lmd"});
    ASSERT_EQ(args.mode, ProgramMode::Render);
    EXPECT_EQ(args.render.nWidth, 320);
    EXPECT_EQ(args.render.nHeight, 240);
    EXPECT_TRUE(args.render.bNotes);
    EXPECT_TRUE(args.render.bMasters);
    EXPECT_EQ(args.render.strOutFolder, "pictures");
    EXPECT_EQ(args.render.nJobs, 2);
    // Documents keep their command line order, whether they came before the mode or after the
    // double dash.
    EXPECT_EQ(args.render.arrDocuments, (std::vector<std::string>{"a.lmd", "--odd.lmd"}));

    const ProgramArguments defaults = Parse({"--render", "a.lmd"});
    EXPECT_EQ(defaults.render.nWidth, 1024);
    EXPECT_EQ(defaults.render.nHeight, 768);
    EXPECT_EQ(defaults.render.strOutFolder, "out");
    EXPECT_FALSE(defaults.render.bNotes || defaults.render.bMasters);
    EXPECT_EQ(defaults.render.nJobs, 0);
}

// Both ends of the range are accepted, 1 and 8192, and 8193 on one side alone is enough for
// refusal.
TEST(ProgramOptions, ASizeOutsideOneToTheLargestSideOrNotOfTwoNumbersIsRefused)
{
    // The last size has a first number too big for a 32-bit int, so it must be refused and not
    // wrapped into some smaller width.
    const struct {
        const char* pszSize;
        bool bAccepted;
    } kCases[] = {
        {"1x1", true},        {"8192x8192", true}, {"8193x10", false}, {"0x10", false},  {"-5x10", false},
        {"10", false},        {"10x", false},      {"x10", false},     {"10x10x", false}, {"10 x10", false},
        {"99999999999x1", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszSize);
        const ProgramArguments args = Parse({"--render", "--size", c.pszSize, "a.lmd"});
        // Only the mode is compared, so this shows that a size was taken or refused, not which
        // numbers were read from it.
        EXPECT_EQ(args.mode == ProgramMode::Render, c.bAccepted);
    }
}

TEST(ProgramOptions, TheUsageNamesEveryOption)
{
    // The search is for plain substrings, and the option's name is added to the failure message
    // because the loop has no trace.
    const std::string strUsage = GetProgramUsage("Lumora");
    for (const char* pszOption : {"--render", "--size", "--notes", "--masters", "--out", "--help", "--screenshot", "--jobs"})
        EXPECT_NE(strUsage.find(pszOption), std::string::npos) << pszOption;
}

} // namespace program_options_test
