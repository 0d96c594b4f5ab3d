// The dot test allows 0.05 world units between a dot and its cell's centre; on every screen shape
// a stroke must still be kept out of another colour's dot.

#include <gtest/gtest.h>

#include <sstream>

#include "apps/dotlink-sim/sim.h"

namespace {

TEST(BoardScreenShapes, StrokesStayOutOfOtherColoursDots) {
    // Pack 6, level 1 (8 x 8): 30 is a dot of another colour than the one starting on 29.
    const char* script =
        "open 6 1\n"
        "drag 29 30 30\n"
        "print paths\n";
    for (platform::Screen screen : {platform::Screen{1080, 1920}, platform::Screen{1200, 1200},
                                    platform::Screen{1920, 1080}, platform::Screen{2560, 1080}}) {
        std::istringstream in(script);
        std::ostringstream out, err;
        sim::Options options;
        options.screen = screen;
        ASSERT_EQ(sim::RunScript(in, options, out, err), sim::kOk) << err.str();
        EXPECT_EQ(out.str(), "path 5 unfinished 29\n") << screen.width << "x" << screen.height;
    }
}

}  // namespace
