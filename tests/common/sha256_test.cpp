// The checksum a report states must be the one sha256sum prints for the same file.
#include "common/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace vornak {
namespace {

TEST(Sha256, KnownDigestsAcrossBlockBoundaries) {
    const struct {
        std::string Bytes;
        const char* Hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the block and a second padding block follows.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // Bytes above 0x7F count as unsigned.
        {std::string("\xFF\x80\x00", 3), "e9d359479a5afbc51ee48f63fd7c4c27b4067c80c39bb1c9604917d3a6a6c8d7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sha256Hex(c.Bytes), c.Hex) << c.Bytes.size() << " bytes";
}

}  // namespace
}  // namespace vornak
