// `vornak-cli import-loads FILE.vrk TABLE --node ID [--preset NAME] [--write OUT.vrk]`: one node's
// reactions from an analysis program's table become the project's load cases.
#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace vornak {

struct TImportLoadsCommand {
    CLI::App* App = nullptr;
    std::string File;
    std::string Table;  // "-" reads standard input (a table pasted from the clipboard)
    std::string Node;
    std::string Preset = "sap2000";
    std::optional<std::string> Write;
    std::string ForceUnit, MomentUnit;  // empty: the preset's (kN, kNm) unless the table names its own
    std::string Sign = "reakcije";      // "reakcije" or "djelovanja"
    std::string XAxis = "+X", YAxis = "+Y";
    std::string ColNode, ColCase, ColFz, ColMx, ColMy;  // override the preset's captions
};

void AddImportLoadsCommand(CLI::App& app, TImportLoadsCommand& cmd);

// 0 imported (the preview printed, the project written with --write); 2 bad rows or options (listed
// on standard error, nothing written); 3 a file cannot be read or written; 64 an unknown preset.
int RunImportLoadsCommand(const TImportLoadsCommand& cmd);

}  // namespace vornak
