// dotlink-sim's command line as GNU tools read theirs: every option in both spellings, and the
// bad usages that stop it with status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/cli/command_line.h"
#include "apps/dotlink-sim/sim_options.h"

namespace {

struct Result {
    bool ok;
    sim::CommandLine line;
    std::vector<std::string> operands;
    std::string error;
};

// Takes the arguments by value because argv needs writable strings that outlive the call to
// ParseInto. The program name goes in first: inserting moves the strings, which would leave
// pointers taken earlier dangling.
Result Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "dotlink-sim");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    Result r;
    r.ok = cli::ParseInto(sim::CommandLineOptions(), static_cast<int>(argv.size()), argv.data(),
                          r.line, r.operands, r.error);
    return r;
}

TEST(SimCommandLine, TakesEachOptionWithASpaceOrAnEqualsSign) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--screen", "540x960", "--seed", "7", "--dt", "0.5", "--date", "2026-02-28",
              "--touch", "run.sim"},
             {"--screen=540x960", "--seed=7", "--dt=0.5", "--date=2026-02-28", "--touch",
              "run.sim"},
             // Options after the script, and unique prefixes, as getopt_long allows.
             {"run.sim", "--scr=540x960", "--se", "7", "--dt=0.5", "--date=2026-02-28", "--to"}}) {
        Result r = Parse(args);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.line.options.screen.width, 540);
        EXPECT_EQ(r.line.options.screen.height, 960);
        EXPECT_EQ(r.line.options.seed, 7u);
        EXPECT_DOUBLE_EQ(r.line.options.dt, 0.5);
        // The day is kept as one number, year * 10000 + month * 100 + day: 2026-02-28 gives
        // 20260000 + 200 + 28 = 20260228.
        EXPECT_EQ(r.line.options.date, 20260228);
        EXPECT_TRUE(r.line.options.touch);
        EXPECT_EQ(r.operands, std::vector<std::string>{"run.sim"});
    }
    // "--" ends the options and is not itself an operand, while the lone "-" after it is kept as
    // one.
    Result r = Parse({"-V", "--", "-"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.line.version);
    EXPECT_EQ(r.operands, std::vector<std::string>{"-"});
    EXPECT_TRUE(Parse({"-h"}).line.help);
}

TEST(SimCommandLine, BadUsageNamesTheArgument) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // "0x10" is a width of 0 and a height of 10, refused because sizes must be positive; it is not
    // read as a hexadecimal number. "--fast=1" is reported without its value, since the name alone
    // is what is unknown.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--fast=1"}, "unknown option '--fast'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--d", "1"}, "ambiguous option '--d'"},  // --data-dir or --date
        {{"--touch=yes"}, "--touch takes no value"},
        {{"--seed"}, "--seed needs N"},
        {{"--seed=-1"}, "--seed needs a non-negative integer, got '-1'"},
        {{"--screen=0x10"}, "--screen must be WxH with positive sizes, got '0x10'"},
        {{"--date=2026-02-30"}, "--date needs a day written YYYY-MM-DD, got '2026-02-30'"},
        {{"--data-dir="}, "--data-dir needs a folder"},
    };
    // Messages are compared whole, so rewording one means changing its case here. The first
    // argument labels a failure, so a case needs at least one.
    for (const Case& c : cases) {
        Result r = Parse(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_EQ(r.error, c.error) << c.args[0];
    }
}

TEST(CommandLineHelp, ListsEveryOptionOnceWithItsValue) {
    const std::string help = cli::Describe(cli::Specs(sim::CommandLineOptions()));
    for (const cli::Spec& spec : cli::Specs(sim::CommandLineOptions())) {
        // A flag has a null argument and is shown by its name alone; the null must be tested
        // before a string is made from it.
        const std::string shown = std::string("  --") + spec.name +
                                  (spec.argument ? std::string(" ") + spec.argument : "");
        // The first and the last place found are equal when the option is listed once, but also
        // when it is missing, as both are then npos. The next check rules that out.
        EXPECT_EQ(help.find(shown), help.rfind(shown)) << shown;
        EXPECT_NE(help.find(shown), std::string::npos) << shown;
    }
    EXPECT_NE(cli::Synopsis("dotlink-sim", cli::Specs(sim::CommandLineOptions()), "[SCRIPT]")
                  .find("[--date YYYY-MM-DD]"),
              std::string::npos);
}

}  // namespace
