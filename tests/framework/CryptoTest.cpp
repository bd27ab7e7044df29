/*
 * Checks text encryption through Crypto, and the base64 and random byte functions of tv::Cipher.
 * Encrypt turns a text into base64 and Decrypt reverses it, both with the key and IV currently
 * set. That pair is static state, so the fixture sets it again around each test. Text that can't
 * be deciphered gives an empty string, while a key of the wrong size throws.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/Crypto.h"
#include "platform/crypto/Cipher.h"

using namespace tabbyvale;

namespace {

Crypto::Bytes BytesOf(std::string_view aText) {
    return Crypto::Bytes(aText.begin(), aText.end());
}

// Every test starts from the shipped pair.
class CryptoTest : public testing::Test {
protected:
    void SetUp() override {
        Crypto::Key(BytesOf(Crypto::kDefaultKey));
        Crypto::IV(BytesOf(Crypto::kDefaultIV));
    }
    // Puts the pair back after a test that changed it, so later tests in the same process do not
    // inherit it.
    void TearDown() override { SetUp(); }
};

TEST_F(CryptoTest, TheShippedPairIs128Bits) {
    EXPECT_EQ(Crypto::Key(), BytesOf("GANTRYLOOMPIKE71"));
    EXPECT_EQ(Crypto::IV(), BytesOf("WHELKSORBETCRAN9"));
}

TEST_F(CryptoTest, RoundTrips) {
    const std::string texts[] = {"",
                                 "a",
                                 "Hello, cat!",
                                 std::string(15, 'x'),
                                 std::string(16, 'y'),
                                 std::string(1000, 'z'),
                                 "tab\tnew\nline"};
    for (const std::string& text : texts) {
        const std::string cipher = Crypto::Encrypt(text);
        // Padding always adds 1 to 16 bytes: 15 characters fill one block, but 16 need a second
        // one. Base64 then makes 4 characters of each 3 bytes begun, so 16 bytes give 24 and 32
        // give 44.
        const std::size_t cipherBytes = (text.size() / 16 + 1) * 16;
        EXPECT_EQ(cipher.size(), 4 * ((cipherBytes + 2) / 3)) << text;
        EXPECT_EQ(Crypto::Decrypt(cipher), text) << text;
    }
}

TEST_F(CryptoTest, TheEmptyTextIsOneBlock) {
    const std::string cipher = Crypto::Encrypt("");
    EXPECT_EQ(cipher.size(), 24u);
    // 16 bytes are five groups of three and one byte over, and a last group of one byte ends in
    // two equals signs.
    EXPECT_EQ(cipher.substr(22), "==");
    EXPECT_EQ(Crypto::Decrypt(cipher), "");
}

TEST_F(CryptoTest, AKnownCipherText) {
    // Independent of this code: AES-128-CBC of "Tabbyvale" under the shipped pair, as
    // `openssl enc -aes-128-cbc -K 47414e5452594c4f4f4d50494b453731 -iv
    // 5748454c4b534f524245544352414e39 -a` writes it.
    EXPECT_EQ(Crypto::Encrypt("Tabbyvale"), "Yru6rTl4K3MLI5TOEhVxNQ==");
    EXPECT_EQ(Crypto::Decrypt("Yru6rTl4K3MLI5TOEhVxNQ=="), "Tabbyvale");
}

TEST_F(CryptoTest, CharactersOutsideAsciiBecomeQuestionMarks) {
    // One mark stands for one character, not one byte: the é takes two bytes in UTF-8 and the
    // animal four.
    EXPECT_EQ(Crypto::Decrypt(Crypto::Encrypt("caf\xC3\xA9 \xF0\x9F\x90\x88!")), "caf? ?!");
}

TEST_F(CryptoTest, TextThatDoesNotDecipherGivesNothing) {
    const std::string cipher = Crypto::Encrypt("secret progress");
    // Some cases are not base64 at all. Others decode but are no whole block: QUJD gives 3 bytes,
    // and the first 20 characters of the cipher text give 15.
    const std::string cases[] = {"not base64!",        "abc",       "====", "QUJD",
                                 cipher.substr(0, 20), cipher + "x"};
    for (const std::string& text : cases) {
        EXPECT_EQ(Crypto::Decrypt(text), "") << text;
    }
    Crypto::IV(BytesOf("ANOTHERVECTOR123"));
    // Only inequality is checked, since garbage can by chance end in valid padding and come back
    // as some other text.
    EXPECT_NE(Crypto::Decrypt(cipher), "secret progress");
    // The IV is restored first, so that the next check depends on the key alone.
    Crypto::IV(BytesOf(Crypto::kDefaultIV));
    Crypto::Key(BytesOf("ANOTHERKEY123456"));
    EXPECT_NE(Crypto::Decrypt(cipher), "secret progress");
}

TEST_F(CryptoTest, WithoutAPairARandomOneIsMadeAndKept) {
    Crypto::Key({});
    Crypto::IV({});
    const std::string cipher = Crypto::Encrypt("kept for the run");
    // The sizes are read after Encrypt, which is what makes the missing pair: a 32-byte key and an
    // IV of one block.
    EXPECT_EQ(Crypto::Key().size(), 32u);
    EXPECT_EQ(Crypto::IV().size(), 16u);
    const Crypto::Bytes key = Crypto::Key();
    EXPECT_EQ(Crypto::Decrypt(cipher), "kept for the run");
    // Decrypt must not draw a new key, or text encrypted earlier in the run would be lost.
    EXPECT_EQ(Crypto::Key(), key);
}

TEST_F(CryptoTest, BadKeySizesAreRefused) {
    // Setting the short key is accepted; the error comes only when it is used.
    Crypto::Key(BytesOf("short"));
    EXPECT_THROW(Crypto::Encrypt("x"), std::invalid_argument);
}

TEST(Cipher, Base64) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(tv::Cipher::Base64Encode(BytesOf(plain)), text);
        EXPECT_EQ(tv::Cipher::Base64Decode(text), BytesOf(plain));
    }
    // Line breaks inside the text are skipped.
    EXPECT_EQ(tv::Cipher::Base64Decode("Zm9v\r\nYmFy"), BytesOf("foobar"));
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!", "=Zm9"}) {
        EXPECT_FALSE(tv::Cipher::Base64Decode(bad).has_value()) << bad;
    }
}

TEST(Cipher, RandomBytes) {
    EXPECT_TRUE(tv::Cipher::RandomBytes(0).empty());
    const tv::Cipher::Bytes a = tv::Cipher::RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two equal draws of 32 random bytes are too unlikely to matter, so this does not fail by
    // chance.
    EXPECT_NE(a, tv::Cipher::RandomBytes(32));
}

}  // namespace
