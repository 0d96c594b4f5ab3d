// Every option each program's parser accepts is described in the OPTIONS section of its manual
// page: the check reads the same tables the parsers and --help read.
//   manual_pages_check PACKAGING_FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/dotlink-sim/sim_options.h"
#include "apps/dotlink/options.h"

namespace {

// How a manual page writes an option: roff's minus sign for each dash.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// The page's OPTIONS section, empty when it has none.
std::string OptionsSection(const std::string& page) {
    const std::size_t start = page.find("\n.SH OPTIONS\n");
    if (start == std::string::npos) return {};
    const std::size_t end = page.find("\n.SH ", start + 1);
    return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The options of `specs` that the page leaves out, as "--name" or "-x".
std::vector<std::string> Missing(const std::filesystem::path& page,
                                 const std::vector<cli::Spec>& specs) {
    std::ifstream file(page);
    std::stringstream text;
    text << file.rdbuf();
    const std::string section = OptionsSection(text.str());
    std::vector<std::string> missing;
    for (const cli::Spec& spec : specs) {
        // Followed by what may end it, so that --date is not found inside --date-format.
        const std::string longName = Roff(std::string("--") + spec.name);
        bool found = false;
        for (const char* after : {" ", "\n", "\"", ",", "=", "\\"})
            found = found || section.find(longName + after) != std::string::npos;
        if (!found) missing.push_back(std::string("--") + spec.name);
        if (spec.shortName) {
            const std::string shortName = Roff(std::string("-") + spec.shortName);
            if (section.find(" " + shortName) == std::string::npos &&
                section.find(shortName + " ") == std::string::npos)
                missing.push_back(std::string("-") + spec.shortName);
        }
    }
    return missing;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: manual_pages_check PACKAGING_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    struct Page {
        const char* file;
        std::vector<cli::Spec> specs;
    };
    const Page pages[] = {{"dotlink.6", cli::Specs(dotlink::CommandLineOptions())},
                          {"dotlink-sim.6", cli::Specs(sim::CommandLineOptions())}};
    int faults = 0;
    for (const Page& page : pages) {
        const std::filesystem::path path = folder / page.file;
        if (!std::filesystem::is_regular_file(path)) {
            std::cerr << path.string() << ": no such manual page\n";
            ++faults;
            continue;
        }
        for (const std::string& option : Missing(path, page.specs)) {
            std::cerr << path.string() << ": OPTIONS does not describe " << option << "\n";
            ++faults;
        }
        std::cout << page.file << ": " << page.specs.size() << " options checked\n";
    }
    return faults == 0 ? 0 : 1;
}
