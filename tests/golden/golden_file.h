// Comparing an output with its expected file under tests/golden/expected/. A mismatch leaves
// <file>.out beside the expected file; VORNAK_UPDATE_GOLDEN=1 rewrites the expected file instead,
// after a person has reviewed the change.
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

inline void SpitGolden(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

inline bool UpdatingGoldens() {
    const char* update = std::getenv("VORNAK_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

// `file_name` is the expected file's path under expected/ ("example.txt", "example_docx/styles.xml").
// An empty `actual` means the output is not made for this project (a drawing of an invalid or
// aborted calculation): then no expected file may exist either.
inline void CompareWithGoldenFile(const std::string& file_name, const std::string& actual) {
    namespace fs = std::filesystem;
    const fs::path expected_path = kGoldenExpectedDir / file_name;
    const fs::path out_path = kGoldenExpectedDir / (file_name + ".out");
    if (UpdatingGoldens()) {
        if (actual.empty())
            fs::remove(expected_path);
        else
            SpitGolden(expected_path, actual);
        fs::remove(out_path);
        return;
    }
    if (actual.empty()) {
        EXPECT_FALSE(fs::exists(expected_path)) << expected_path << " expected, but nothing was written";
        return;
    }
    ASSERT_TRUE(fs::exists(expected_path))
        << "no golden file " << expected_path << "; run with VORNAK_UPDATE_GOLDEN=1 and review it";
    if (SlurpGolden(expected_path) == actual) {
        fs::remove(out_path);
        return;
    }
    SpitGolden(out_path, actual);
    ADD_FAILURE() << file_name << " differs from " << expected_path << "\n  diff " << expected_path << " "
                  << out_path;
}

}  // namespace vornak
