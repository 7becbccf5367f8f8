// `vornak-cli drawing`: outputs, exit codes and the dump of the example's geometry drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/file_io.h"
#include "drawing/drawing_dump.h"
#include "drawing/emf_canvas.h"
#include "drawing/geometry_drawing.h"
#include "support/cli_run.h"

namespace vornak {
namespace {

namespace fs = std::filesystem;

using test::RunCli;
using test::TCliRun;

// The geometry drawing needs only the input, so the reference is built without running a
// calculation.
TDrawing ExampleGeometry() {
    TVornakInput in;
    SetExampleData(in);
    TDrawing d;
    BuildGeometryDrawing(in, d);
    return d;
}

TEST(DrawingCommand, DumpOfTheExample) {
    const TCliRun run = RunCli("drawing GEOMETRIJA --example --dump");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, DumpDrawing(ExampleGeometry()));
}

TEST(DrawingCommand, WritesSvgAndEmfFiles) {
    const fs::path dir = fs::temp_directory_path() / "vornak_drawing_cli_test";
    fs::create_directories(dir);
    const std::string svg = (dir / "g.svg").string();
    const std::string emf = (dir / "g.emf").string();
    EXPECT_EQ(RunCli("drawing GEOMETRIJA --example --svg " + svg).Status, 0);
    EXPECT_EQ(RunCli("drawing GEOMETRIJA --example --emf " + emf).Status, 0);
    // The SVG is only checked to begin with an XML declaration, while the EMF must match the
    // in-process metafile at width 2400 exactly.
    EXPECT_EQ(ReadFileBytes(svg).rfind("<?xml", 0), 0u);
    EXPECT_EQ(ReadFileBytes(emf), ToMetafile(ExampleGeometry(), 2400).Bytes);
    // remove_all deletes the directory together with both written files.
    fs::remove_all(dir);
}

TEST(DrawingCommand, ExitCodes) {
    // Exit code 64 covers usage errors: no output flag, more than one output flag, or a drawing
    // key the command does not know.
    EXPECT_EQ(RunCli("drawing GEOMETRIJA --example").Status, 64) << "no output chosen";
    EXPECT_EQ(RunCli("drawing GEOMETRIJA --example --dump --svg x.svg").Status, 64) << "two outputs";
    EXPECT_EQ(RunCli("drawing SKICA --example --dump").Status, 64) << "unknown key";
    // Exit code 3 covers file errors, either a project that cannot be read or an output path in a
    // directory that does not exist.
    EXPECT_EQ(RunCli("drawing GEOMETRIJA /nonexistent/p.vrk --dump").Status, 3);
    EXPECT_EQ(RunCli("drawing GEOMETRIJA --example --svg /nonexistent/dir/g.svg").Status, 3);
}

TEST(DrawingCommand, InvalidProjectIsRefused) {
    const fs::path file = fs::temp_directory_path() / "vornak_drawing_cli_invalid.vrk";
    // A base narrower than the column is rejected by the validation.
    const std::string text = "[Geo]\nB=0,1\n";
    WriteFileAtomic(file.string(), text);
    const TCliRun run = RunCli("drawing GEOMETRIJA " + file.string() + " --dump");
    // An invalid project exits with 2, the same code as an aborted calculation, and writes no dump
    // to standard output.
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(run.Out.empty());
    fs::remove(file);
}

}  // namespace
}  // namespace vornak
