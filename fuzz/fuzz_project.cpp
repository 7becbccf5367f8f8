// Arbitrary bytes as a project file, read from a real file as the program reads it: reading,
// calculating, rendering the report and the drawings, and saving must never crash, hang or trip a
// sanitizer, and a saved project must read back to the same file.
#include <sys/stat.h>
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/file_io.h"
#include "fuzz_support.h"
#include "model/project_file.h"

namespace {

std::string ScratchPath(const char* name) {
    static const std::string dir = [] {
        std::string d = "/tmp/vornak_fuzz_" + std::to_string(::getpid());
        ::mkdir(d.c_str(), 0700);
        return d;
    }();
    return dir + "/" + name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornak;
    const std::string path = ScratchPath("projekt.vrk");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    TVornakInput in;
    try {
        LoadProject(in, path);
    } catch (const ProjectContentError&) {
        return 0;
    }
    fuzz::Exercise(in);

    // Saved and read back, the project is the same file again. Compared from the second save on: the
    // first may still drop what the format cannot hold (blanks around a value, control characters).
    const std::string saved = ScratchPath("spremljen.vrk");
    SaveProject(in, saved);
    TVornakInput once;
    LoadProject(once, saved);
    SaveProject(once, saved);
    const std::string second = ReadFileBytes(saved);
    TVornakInput twice;
    LoadProject(twice, saved);
    if (ProjectFileText(twice) != second) {
        std::fprintf(stderr, "saved project reads back differently\n");
        std::abort();
    }
    return 0;
}
