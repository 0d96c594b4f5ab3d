// Whole scripts run through the headless game: any command line the reader accepts, on any
// object name, must end in a status (0, 1 or 2), never in a crash or a sanitizer report. Lines
// that would run many frames are cut down first, so each input stays quick.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "apps/dotlink-sim/script.h"
#include "apps/dotlink-sim/sim.h"

namespace {

// The input's accepted lines, with frame counts and waits bounded; empty when it has none.
std::string Bounded(const std::string& input) {
    std::istringstream in(input);
    sim::ScriptReader reader(in);
    sim::ScriptLine line;
    sim::ScriptError error;
    std::string script;
    for (int lines = 0; lines < 40; ++lines) {
        sim::ScriptReader::Result result = reader.Next(line, error);
        if (result == sim::ScriptReader::Result::End) break;
        if (result == sim::ScriptReader::Result::Bad) continue;
        auto& t = line.tokens;
        if (t[0] == "screenshot") continue;  // files, and slow
        if (t[0] == "frames" && std::atoll(t[1].c_str()) > 90) t[1] = "90";
        if (t[0] == "wait" && std::atof(t[1].c_str()) > 1.5) t[1] = "1.5";
        for (const std::string& token : t) {
            script += '"';
            for (char c : token) {
                if (c == '"' || c == '\\') script += '\\';
                script += c;
            }
            script += "\" ";
        }
        script += '\n';
    }
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script = Bounded(std::string(reinterpret_cast<const char*>(data), size));
    if (script.empty()) return 0;
    std::istringstream in(script);
    std::ostringstream out, err;
    sim::Options options;
    options.seed = 1;
    const int status = sim::RunScript(in, options, out, err);
    if (status < 0 || status > 2) std::abort();
    return 0;
}
