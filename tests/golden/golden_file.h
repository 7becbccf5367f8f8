// Comparing an output with its expected file under tests/golden/expected/. A mismatch leaves
// <name>.out (<name>.<ext>.out for other than .txt) beside the expected file; VORNAK_UPDATE_GOLDEN=1 rewrites
// the expected file instead, after a person has reviewed the change.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vornak {

inline const std::filesystem::path kGoldenExpectedDir =
    std::filesystem::path(VORNAK_TEST_DIR) / "golden" / "expected";

inline std::string SlurpGolden(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// `file_name` is the expected file's name with its extension ("example.txt", "example.rtf").
inline void CompareWithGoldenFile(const std::string& file_name, const std::string& actual) {
    namespace fs = std::filesystem;
    const fs::path expected_path = kGoldenExpectedDir / file_name;
    // example.txt -> example.out as before; other kinds keep their extension: example.rtf.out.
    fs::path out_path = expected_path;
    if (out_path.extension() == ".txt")
        out_path.replace_extension(".out");
    else
        out_path += ".out";
    auto spit = [](const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    };
    const char* update = std::getenv("VORNAK_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        spit(expected_path, actual);
        fs::remove(out_path);
        return;
    }
    ASSERT_TRUE(fs::exists(expected_path))
        << "no golden file " << expected_path << "; run with VORNAK_UPDATE_GOLDEN=1 and review it";
    if (SlurpGolden(expected_path) == actual) {
        fs::remove(out_path);
        return;
    }
    spit(out_path, actual);
    ADD_FAILURE() << "output differs from " << expected_path << "\n  diff " << expected_path << " "
                  << out_path;
}

}  // namespace vornak
