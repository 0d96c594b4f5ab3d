// Every operation the game calls by name (animation events, delayed calls) must be registered
// by the controller it is sent to; otherwise the call fails only when a player reaches it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "scene/game.h"

namespace {

namespace fs = std::filesystem;

// The host is declared before the game because members are built in declaration order and the
// game's constructor takes the host. Destruction runs the other way, so the game is gone before
// its host.
struct Started {
    Started() : game(host, {}) { game.Start(); }
    platform::headless::HeadlessHost host;
    game::Game game;
};

// Climbs from the object towards the root and puts each parent's name in front. The loop stops at
// a parent that has no parent itself, so the root is left out: B under A under the root gives
// "A/B".
std::string PathOf(platform::GameObject object) {
    std::string path = object.Name();
    for (auto parent = object.Parent(); parent && parent.Parent(); parent = parent.Parent())
        path = parent.Name() + "/" + path;
    return path;
}

// "" when `receiver` registers `operation`, else why not.
std::string Unreachable(const platform::Runtime& runtime, const std::string& receiver,
                        const std::string& operation) {
    const platform::Controller* controller = runtime.FindController(receiver);
    // This test must come first, because the next one calls through the pointer.
    if (!controller) return "no controller " + receiver;
    if (!controller->HasOperation(operation))
        return receiver + " registers no operation " + operation;
    return "";
}

TEST(CalledNames, EveryAnimationEventReachesAnOperation) {
    Started s;
    platform::Runtime& runtime = s.game.Runtime();
    std::vector<std::string> faults;
    int events = 0;
    for (platform::GameObject root :
         {runtime.GetScene().WorldRoot(), runtime.GetScene().CanvasRoot()})
        runtime.GetScene().Visit(root, [&](platform::GameObject object) {
            if (!object.HasAnimator()) return;
            // Reads the events out of each state's clip instead of playing it, so a state that no
            // test would enter is checked too.
            for (const platform::AnimState& state : object.GetAnimator().States())
                for (const platform::AnimEvent& event : state.clip.events) {
                    ++events;
                    std::string why = Unreachable(runtime, event.receiver, event.operation);
                    // Faults are gathered and reported after the walk, so one run lists them all.
                    if (!why.empty())
                        faults.push_back(PathOf(object) + " state " + state.name + ": " + why);
                }
        });
    EXPECT_GT(events, 0) << "the scene's slides call back into the game";
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// Delayed calls name their operation in the source, on the controller whose methods the file
// defines; scanning the sources finds those no test happens to reach.
TEST(CalledNames, EveryDelayedCallReachesAnOperation) {
    Started s;
    const std::regex owner(R"((\w+Controller)::\w+\()");
    // Captures the quoted name, so Invoke("Show", 1) yields Show. Only a literal first argument
    // matches, and the word boundary keeps out longer names that merely end in Invoke.
    const std::regex invoke(R"(\bInvoke\(\s*"([^"]*)\")");
    std::vector<std::string> faults;
    int calls = 0;
    for (const char* folder : {"board", "menus", "modes", "services"})
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(fs::path(DOTLINK_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // The match results and iterators below point into this string, so it has to be a
            // named value that outlives them.
            const std::string source = text.str();
            std::smatch ownerMatch;
            // The first qualified controller method found in the file decides the receiver for
            // every call in it, so a file should define the methods of one controller only.
            std::string receiver =
                std::regex_search(source, ownerMatch, owner) ? ownerMatch[1].str() : "";
            int line = 1;
            // Matches come in rising position, so the count carries on from the previous one and
            // reads each character once. With two newlines before the first match, its line is 3.
            std::string::size_type counted = 0;
            for (std::sregex_iterator it(source.begin(), source.end(), invoke), end; it != end;
                 ++it) {
                ++calls;
                auto at = static_cast<std::string::size_type>(it->position());
                for (; counted < at; ++counted)
                    line += source[counted] == '\n';
                std::string where = fs::relative(entry.path(), DOTLINK_SOURCE_DIR).string() + ":" +
                                    std::to_string(line);
                std::string why = receiver.empty()
                                      ? std::string("defines no controller's methods")
                                      : Unreachable(s.game.Runtime(), receiver, (*it)[1].str());
                if (!why.empty()) faults.push_back(where + ": " + why);
            }
        }
    EXPECT_GT(calls, 0) << "the result dialog and the slides wait by delayed calls";
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

}  // namespace
