// The pdf and docx commands of vornak-cli: the command line goes as it is to vornak-cli-print, which
// parses it again and runs the command, so its messages and exit status are the command's own. A
// build without the printed documents (Windows) tells the user which libraries it lacks.
#include <CLI/CLI.hpp>

#include <iostream>
#include <utility>

#include "cli/exit_code.h"
#include "cli/print_commands.h"
#include "common/file_io.h"
#include "common/platform.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vornak {

struct TPrintCommands {
    std::vector<std::pair<std::string, CLI::App*>> Apps;
};

// The same names and descriptions as the commands in vornak-cli-print (a test compares the two
// programs' --help).
std::shared_ptr<TPrintCommands> AddPrintCommands(CLI::App& app) {
    auto commands = std::make_shared<TPrintCommands>();
    const std::pair<const char*, const char*> kCommands[] = {
        {"pdf", "Izvještaj na stranicama A4 i crteži u mjerilu kao PDF"},
        {"docx", "Izvještaj s crtežima kao Word dokument (.docx)"},
    };
    for (const auto& [name, description] : kCommands) {
        CLI::App* sub = app.add_subcommand(name, description);
        // Everything after the name, --help included, is for the program that runs the command.
        sub->prefix_command();
        sub->set_help_flag();
        sub->allow_extras();
        sub->fallthrough(false);
        commands->Apps.emplace_back(name, sub);
    }
    return commands;
}

int ForwardToPrintProgram(const std::string& name, const std::vector<std::string>& args) {
#ifdef VORNAK_PRINT_HELPER
    // Beside this program in a build tree, under libexec once installed; found from the program's own
    // location, never from the environment.
    const std::string folder = ExecutableFolder();
    if (!folder.empty()) {
        for (const std::string& candidate :
             {folder + "/vornak-cli-print", folder + "/" + std::string(VORNAK_PRINT_HELPER)}) {
            if (::access(candidate.c_str(), X_OK) != 0) continue;
            const std::string reason = ExecuteInstead(candidate, args);
            std::cerr << "Naredbu " << name << " nije moguće izvesti: program \"" << candidate
                      << "\" se ne može pokrenuti: " << reason << ".\n";
            return kExitUnavailable;
        }
    }
    std::cerr << "Naredbu " << name
              << " nije moguće izvesti: nedostaje program vornak-cli-print, koji izrađuje PDF i Word "
                 "izvještaje (instalirajte ponovo paket vornak).\n";
    return kExitUnavailable;
#else
    (void)args;
    std::cerr
        << "Naredba " << name
        << " u ovoj izvedbi nije dostupna: PDF i Word izvještaji trebaju biblioteke cairo, fontconfig i "
           "libzip, koje za Windows nisu izgrađene. Izvještaj s crtežima kao RTF daje naredba rtf.\n";
    return kExitUnavailable;
#endif
}

std::optional<int> RunPrintCommand(const TPrintCommands& commands, const std::vector<std::string>& args) {
    const std::string* chosen = nullptr;
    for (const auto& [name, sub] : commands.Apps) {
        if (*sub) chosen = &name;
    }
    if (chosen == nullptr) return std::nullopt;
    return ForwardToPrintProgram(*chosen, args);
}

bool PrintedDocumentsHere() {
    return false;
}

void WritePrintedDocument(const TReportDocument&, const std::string& path) {
    throw FileError("PDF i Word dokumente izrađuje program vornak-cli-print: " + path, path);
}

}  // namespace vornak
