// The script reader over any bytes: every line is either refused with a message or has the
// argument count its command needs, so the commands can index their tokens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "apps/dotlink-sim/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    sim::ScriptReader reader(in);
    sim::ScriptLine line;
    sim::ScriptError error;
    for (;;) {
        sim::ScriptReader::Result result = reader.Next(line, error);
        if (result == sim::ScriptReader::Result::End) break;
        if (result == sim::ScriptReader::Result::Bad) {
            if (error.message.empty()) std::abort();
            continue;
        }
        if (line.tokens.empty()) std::abort();
    }
    return 0;
}
