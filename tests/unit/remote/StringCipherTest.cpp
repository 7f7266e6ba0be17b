// The string cipher: DES against published test vectors and against
// OpenSSL's own DES on this machine, and the cipher's text rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "core/wire/Des.h"
#include "core/wire/StringCipher.h"

namespace kv {
namespace {

// Splits the key big-endian, most significant byte first: byte i takes bits 63-8i down to 56-8i,
// so 0x0123456789ABCDEF gives 01, 23, 45, ... EF.
std::array<std::uint8_t, 8> KeyBytes(std::uint64_t key) {
  std::array<std::uint8_t, 8> bytes{};
  for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = (key >> (56 - 8 * i)) & 0xFF;
  return bytes;
}

// One known-answer case: a 64-bit key, a plaintext block and the ciphertext DES must give for that
// pair.
struct DesVector {
  std::uint64_t key;
  std::uint64_t plain;
  std::uint64_t cipher;
};

// From the standard's worked example, the classic "Now is t" vector and the
// variable-plaintext and variable-key tables of NIST SP 800-17.
constexpr DesVector kVectors[] = {
    {0x133457799BBCDFF1, 0x0123456789ABCDEF, 0x85E813540F0AB405},
    {0x0123456789ABCDEF, 0x4E6F772069732074, 0x3FA40E8A984D4815},
    {0x0101010101010101, 0x8000000000000000, 0x95F8A5E5DD31D900},
    {0x0101010101010101, 0x0000000000000001, 0x166B40B44ABA4BD6},
    {0x8001010101010101, 0x0000000000000000, 0x95A8D72813DAA94D},
};

// Each vector is checked both ways, so a Decrypt that merely inverts a wrong Encrypt still fails
// against the expected values.
TEST(DesTest, PublishedVectorsBothWays) {
  for (const DesVector& v : kVectors) {
    const Des des(KeyBytes(v.key));
    EXPECT_EQ(des.Encrypt(v.plain), v.cipher) << std::hex << v.key;
    EXPECT_EQ(des.Decrypt(v.cipher), v.plain) << std::hex << v.key;
  }
}

// Upper-case hex, two digits per byte with the high nibble first, so "\xAB" gives "AB"; the cast
// to uint8_t keeps bytes above 0x7F from indexing with a negative value.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (char c : bytes) {
    hex += kDigits[static_cast<std::uint8_t>(c) >> 4];
    hex += kDigits[static_cast<std::uint8_t>(c) & 0x0F];
  }
  return hex;
}

// OpenSSL's DES-ECB (its legacy provider) over the zero-padded text.
std::string OpenSslHex(const std::string& padded, const std::string& keyHex) {
  // Both file names carry the key's hex, so rounds with different keys use different files.
  const auto folder = std::filesystem::temp_directory_path();
  const auto in = folder / ("kv-des-in-" + keyHex);
  const auto out = folder / ("kv-des-out-" + keyHex);
  // The temporary stream is flushed and closed at the end of this statement, before openssl reads
  // the file.
  std::ofstream(in, std::ios::binary) << padded;
  // -nopad matters because the text is already zero-padded to whole blocks; with padding on,
  // openssl would add a further block and the lengths would differ.
  const std::string command = "openssl enc -des-ecb -nopad -provider legacy -provider default -K " +
                              keyHex + " -in " + in.string() + " -out " + out.string() +
                              " 2>/dev/null";
  const int status = std::system(command.c_str());
  std::ostringstream cipher;
  cipher << std::ifstream(out, std::ios::binary).rdbuf();
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  // A failed command yields a text that no hex result can equal, so the ASSERT below shows a
  // readable value instead of comparing empty output.
  return status == 0 ? Hex(cipher.str()) : "openssl failed";
}

TEST(StringCipherTest, EqualsOpenSslOverRandomTextsAndKeys) {
  // The fixed seed gives the same twenty keys and texts on every run.
  std::mt19937 random(20121934);
  for (int round = 0; round < 20; ++round) {
    std::string key(8, '\0');
    // The values range over 1..255 and are never zero; a text ending in a zero byte would be
    // refused by EncryptHex (see RefusalsCarryTheirTexts).
    for (char& c : key) c = static_cast<char>(random() % 255 + 1);
    // Lengths of 1..40 bytes cover both partial and whole final blocks.
    std::string text(random() % 40 + 1, '\0');
    for (char& c : text) c = static_cast<char>(random() % 255 + 1);
    std::string padded = text;
    // Rounds up to whole 8-byte blocks with zero bytes: 13 bytes become 16, and 16 stay 16.
    padded.resize((text.size() + 7) / 8 * 8, '\0');

    const std::string ours = EncryptHex(text, key + "tail");  // only 8 bytes count
    ASSERT_EQ(ours, OpenSslHex(padded, Hex(key))) << "round " << round;
    // Decryption drops the zero padding and returns exactly the original text, which holds because
    // no random text ends in a zero byte.
    EXPECT_EQ(DecryptHex(ours, key), text);
  }
}

// hexDigits is the expected cipher length: 16 hex digits per 8-byte block.
struct CipherCase {
  const char* name;
  std::string text;
  std::size_t hexDigits;
};

class StringCipherLengthTest : public ::testing::TestWithParam<CipherCase> {};

TEST_P(StringCipherLengthTest, PadsToWholeBlocksAndComesBack) {
  const CipherCase& c = GetParam();
  const std::string hex = EncryptHex(c.text, "KorvaneKey12");
  EXPECT_EQ(hex.size(), c.hexDigits);
  EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
  EXPECT_EQ(DecryptHex(hex, "KorvaneKey12"), c.text);
}

// Empty text gives no block; 1 and 8 bytes give one block (16 digits); 12 bytes give two (32);
// "a\0b" shows that a zero byte inside the text survives, since only trailing zeros count as
// padding.
INSTANTIATE_TEST_SUITE_P(Texts, StringCipherLengthTest,
                         ::testing::Values(CipherCase{"Empty", "", 0},
                                           CipherCase{"OneByte", "1", 16},
                                           CipherCase{"WholeBlock", "2012.934", 16},
                                           CipherCase{"Address", "192.168.1.10", 32},
                                           CipherCase{"ZeroInside", std::string("a\0b", 3), 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StringCipherTest, ShortKeysArePaddedWithZeroBytes) {
  // The two-byte key must match the same key filled out to eight bytes with zeros.
  EXPECT_EQ(EncryptHex("2012.934", "ab"), EncryptHex("2012.934", std::string("ab\0\0\0\0\0\0", 8)));
}

TEST(StringCipherTest, ReadsEitherCaseAndIgnoresAnOddDigitAndAShortRest) {
  const std::string hex = EncryptHex("127.0.0.1", "key");
  std::string lower = hex;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Lower-case digits are read like upper-case ones, and the single extra digit is ignored.
  EXPECT_EQ(DecryptHex(lower + "7", "key"), "127.0.0.1");
  // The four digits after the first block make less than a block, so they are dropped rather than
  // failing.
  EXPECT_EQ(DecryptHex(hex.substr(0, 16) + "ABCD", "key"), "127.0.0.");
}

TEST(StringCipherTest, RefusalsCarryTheirTexts) {
  try {
    // After decryption a trailing zero byte could not be told apart from padding, so such a text
    // is refused with a CipherError.
    EncryptHex(std::string("abc\0", 4), "key");
    FAIL() << "a text ending in a zero byte was enciphered";
  } catch (const CipherError& error) {
    EXPECT_STREQ(error.what(), "Error: the last char is NULL char.");
  }
  try {
    // 'G' is not a hex digit, so the pair cannot be read.
    DecryptHex("0G", "key");
    FAIL() << "a non-hexadecimal pair was read";
  } catch (const CipherError& error) {
    EXPECT_STREQ(error.what(), "Error: not a Hex String");
  }
}

}  // namespace
}  // namespace kv
