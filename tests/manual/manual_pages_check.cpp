// Every option each program's parser accepts is described in the OPTIONS section of its manual
// page, and named in the package's description and the software centre's (metainfo): the check
// reads the same tables the parsers and --help read.
//   manual_pages_check SOURCE_FOLDER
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

std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The long options of `specs` that a plain text leaves out.
std::vector<std::string> MissingInText(const std::string& text,
                                       const std::vector<cli::Spec>& specs) {
    std::vector<std::string> missing;
    for (const cli::Spec& spec : specs) {
        const std::string name = std::string("--") + spec.name;
        bool found = false;
        for (const char* after : {" ", "\n", ",", ".", ")", ";"})
            found = found || text.find(name + after) != std::string::npos;
        if (!found) missing.push_back(name);
    }
    return missing;
}

// The options of `specs` that the page leaves out, as "--name" or "-x".
std::vector<std::string> Missing(const std::filesystem::path& page,
                                 const std::vector<cli::Spec>& specs) {
    const std::string section = OptionsSection(Read(page));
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
        std::cerr << "usage: manual_pages_check SOURCE_FOLDER\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::vector<cli::Spec> game = cli::Specs(dotlink::CommandLineOptions());
    const std::vector<cli::Spec> sim = cli::Specs(sim::CommandLineOptions());
    std::vector<cli::Spec> both = game;
    both.insert(both.end(), sim.begin(), sim.end());
    struct File {
        std::filesystem::path path;
        std::vector<cli::Spec> specs;
        bool manualPage;
    };
    const File files[] = {{root / "packaging/dotlink.6", game, true},
                          {root / "packaging/dotlink-sim.6", sim, true},
                          {root / "packaging/com.example.apps.dotlink.metainfo.xml", both, false},
                          {root / "debian/control", both, false}};
    int faults = 0;
    for (const File& file : files) {
        if (!std::filesystem::is_regular_file(file.path)) {
            std::cerr << file.path.string() << ": no such file\n";
            ++faults;
            continue;
        }
        const std::vector<std::string> missing = file.manualPage
                                                     ? Missing(file.path, file.specs)
                                                     : MissingInText(Read(file.path), file.specs);
        for (const std::string& option : missing) {
            std::cerr << file.path.string() << ": "
                      << (file.manualPage ? "OPTIONS does not describe " : "does not name ")
                      << option << "\n";
            ++faults;
        }
        std::cout << file.path.filename().string() << ": " << file.specs.size()
                  << " options checked\n";
    }
    return faults == 0 ? 0 : 1;
}
