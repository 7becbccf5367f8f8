// `vornak-cli drawing KEY FILE.vrk|--example --svg OUT.svg | --emf OUT.emf | --dump`: one drawing of a
// project (or of the example) as SVG, as EMF or as the entity list.
#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace vornak {

struct TDrawingCommand {
    CLI::App* App = nullptr;
    std::string Key;
    std::optional<std::string> File;
    bool Example = false;
    std::optional<std::string> Svg;
    std::optional<std::string> Emf;
    bool Dump = false;
};

// Width of the SVG picture in pixels: about a screen's drawing page.
inline constexpr int kSvgWidth = 1600;
// Width of the EMF picture in pixels, as the report writers embed it.
inline constexpr int kEmfWidth = 2400;

void AddDrawingCommand(CLI::App& app, TDrawingCommand& cmd);

// Exit status: 0 written; 2 the input is invalid or the calculation aborted (its messages on
// standard error); 64 no output chosen. Exceptions propagate to the caller's error path.
int RunDrawingCommand(const TDrawingCommand& cmd);

}  // namespace vornak
