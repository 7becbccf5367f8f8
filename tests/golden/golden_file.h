// Comparing a whole output with its golden file under tests/golden/expected/. A mismatch leaves
// <name>.out beside the expected file; VORNAK_UPDATE_GOLDEN=1 rewrites the expected file after a
// person has reviewed the change.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vornak::testing {

inline std::string SlurpFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void SpitFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// file_name with its extension, e.g. "example.txt".
inline void CompareWithGoldenFile(const std::string& file_name, const std::string& actual) {
    namespace fs = std::filesystem;
    const fs::path expected_path = fs::path(VORNAK_TEST_DIR) / "golden" / "expected" / file_name;
    const fs::path out_path = fs::path(expected_path).replace_extension(".out");
    const char* update = std::getenv("VORNAK_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        SpitFile(expected_path, actual);
        fs::remove(out_path);
        return;
    }
    ASSERT_TRUE(fs::exists(expected_path))
        << "no golden file " << expected_path << "; run with VORNAK_UPDATE_GOLDEN=1 and review it";
    if (SlurpFile(expected_path) == actual) {
        fs::remove(out_path);
        return;
    }
    SpitFile(out_path, actual);
    ADD_FAILURE() << "output differs from " << expected_path << "\n  diff " << expected_path << " "
                  << out_path;
}

}  // namespace vornak::testing
