// The stand-ins' base64url texts: whole bytes both ways, and refusals of other characters and of
// lengths that no bytes encode to.

#include <gtest/gtest.h>

#include "platform/PlatformError.h"
#include "platform/crypto/Crypto.h"

namespace {

TEST(Base64Url, DecodesWholeBytesAndRefusesALengthNoBytesCanHave) {
    const struct {
        const char* text;
        const char* bytes;
    } decoded[] = {{"", ""},        {"Zg", "f"},        {"Zm8", "fo"},
                   {"Zm9v", "foo"}, {"Zm9vYg", "foob"}, {"_-8", "\xff\xef"}};
    for (const auto& c : decoded) {
        EXPECT_EQ(platform::Crypto::FromBase64Url(c.text), c.bytes) << c.text;
        EXPECT_EQ(platform::Crypto::Base64Url(c.bytes), c.text);
    }
    // One character past a group of four holds six bits: no byte, so no text of bytes ends so.
    for (const char* text : {"Z", "Zm9vY", "Zm9vYmFyZ", "Zm9v=", "Zm+v", "Zm/v", "Zm9v\n"})
        EXPECT_THROW((void)platform::Crypto::FromBase64Url(text), platform::PlatformError) << text;
}

} // namespace
