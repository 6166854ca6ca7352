// JPEG pictures: a round trip keeps the size, the colours (within JPEG's loss) and the row
// order; damaged, truncated and empty images are refused without reading past their bytes;
// files are written whole, replacing what was there, with their folder made when missing.
#include "platform/image/jpeg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/files/file_write.h"
#include "platform/log/log.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// 64 x 48: bottom half red, top half blue, a green block in the bottom-left corner.
eng::Texture quadrants() {
  eng::Texture t;
  t.width = 64;
  t.height = 48;
  t.rgba.resize(size_t(t.width) * t.height * 4);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      // Row 0 is the bottom row, so y < 24 is the lower half. The round trip samples (8, 8), (48,
      // 8) and (32, 40), well inside the green, red and blue areas, where blurring at the edges
      // does not reach. With the rows flipped, (8, 8) would come back blue.
      eng::Color c = y < 24 ? eng::Color{1, 0, 0, 1} : eng::Color{0, 0, 1, 1};
      if (x < 16 && y < 16) c = {0, 1, 0, 1};
      t.setPixel(x, y, c);
    }
  return t;
}

// The tolerance of 0.08 is about 20 steps of 255. Alpha is compared without that allowance because
// JPEG stores none, so the decoder has to fill in full opacity.
void expectNear(eng::Color got, eng::Color want, const char* where) {
  constexpr float kLoss = 0.08f;
  EXPECT_NEAR(got.r, want.r, kLoss) << where;
  EXPECT_NEAR(got.g, want.g, kLoss) << where;
  EXPECT_NEAR(got.b, want.b, kLoss) << where;
  EXPECT_FLOAT_EQ(got.a, 1) << where;
}

std::vector<uint8_t> validJpeg() {
  return eng::encodeJpeg(quadrants(), eng::kJpegPictureQuality);
}

TEST(Jpeg, ARoundTripKeepsSizeColoursAndRowOrder) {
  std::vector<uint8_t> bytes = validJpeg();
  // This stops the test before the marker bytes are indexed in a vector that may be empty.
  ASSERT_GT(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);  // a JPEG start-of-image marker
  EXPECT_EQ(bytes[1], 0xD8);
  std::string why;
  std::optional<eng::Texture> back = eng::decodeJpeg(bytes, "back", &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->name, "back");
  EXPECT_EQ(back->width, 64);
  EXPECT_EQ(back->height, 48);
  ASSERT_EQ(back->rgba.size(), size_t(64 * 48 * 4));
  expectNear(back->pixel(8, 8), {0, 1, 0, 1}, "bottom-left block");
  expectNear(back->pixel(48, 8), {1, 0, 0, 1}, "bottom half");
  expectNear(back->pixel(32, 40), {0, 0, 1, 1}, "top half");
}

TEST(Jpeg, QualityChangesTheSizeAndOddSizesWork) {
  eng::Texture noisy;
  // Neither 37 nor 23 is a multiple of JPEG's 8-pixel block, so the picture ends in partial blocks
  // and the decoder has to give back the true size, not the padded one.
  noisy.width = 37;
  noisy.height = 23;
  // The bytes jump about (0, 138, 25, 163, ...), which gives the encoder fine detail to discard,
  // so the quality setting shows clearly in the size.
  for (int i = 0; i < 37 * 23 * 4; ++i) noisy.rgba.push_back(uint8_t((i * 7919) % 251));
  std::vector<uint8_t> low = eng::encodeJpeg(noisy, 10);
  std::vector<uint8_t> high = eng::encodeJpeg(noisy, 95);
  ASSERT_FALSE(low.empty());
  EXPECT_LT(low.size(), high.size());
  auto back = eng::decodeJpeg(high);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 37);
  EXPECT_EQ(back->height, 23);
}

TEST(Jpeg, APictureWithoutPixelsIsNotEncoded) {
  std::string why;
  EXPECT_TRUE(eng::encodeJpeg(eng::Texture{}, 75, &why).empty());
  EXPECT_FALSE(why.empty());
  // The dimensions are plausible but need 10 * 10 * 4 = 400 bytes and only 10 are there, so the
  // encoder has to check the buffer length as well as the size.
  eng::Texture shortBuffer;
  shortBuffer.width = 10;
  shortBuffer.height = 10;
  shortBuffer.rgba.resize(10);
  EXPECT_TRUE(eng::encodeJpeg(shortBuffer, 75, &why).empty());
}

TEST(Jpeg, DamagedImagesAreRefused) {
  const std::vector<uint8_t> good = validJpeg();
  // Copies the first `n` bytes; `n` must not exceed the size of the valid image.
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + long(n)); };
  std::vector<uint8_t> noHeader = good;
  noHeader[0] = 0;
  // The frame header (FFC0): length(2) precision(1) height(2) width(2).
  auto withSize = [&](int height, int width) {
    std::vector<uint8_t> bytes = good;
    // The bound i + 8 keeps the last patched byte inside the vector. Counting from the marker at
    // i, two marker bytes, two length bytes and one precision byte put the height at i + 5 and the
    // width at i + 7, high byte first: 65496 is stored as FF D8. Only the first frame header is
    // changed.
    for (size_t i = 0; i + 8 < bytes.size(); ++i)
      if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
        bytes[i + 5] = uint8_t(height >> 8);
        bytes[i + 6] = uint8_t(height);
        bytes[i + 7] = uint8_t(width >> 8);
        bytes[i + 8] = uint8_t(width);
        break;
      }
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}},
      {"just the start marker", cut(2)},
      {"cut inside the headers", cut(100)},
      {"cut in the middle of the picture", cut(good.size() / 2)},
      {"cut before the end marker", cut(good.size() - 2)},
      {"no start marker", noHeader},
      {"zero width", withSize(16, 0)},
      // A damaged stored picture the fuzzer made: 344 bytes claiming 65499 x 65496 pixels,
      // which took 17 GB before the decoder found the data missing.
      {"a size of 17 GB", withSize(65496, 65499)},
      {"one row more than the most pixels", withSize(4097, 4096)},
  };
  for (const Case& c : cases) {
    std::string why;
    // Decoding from a copy of exactly these bytes lets the sanitizer see any read past them.
    std::vector<uint8_t> exact = c.bytes;
    // A refusal needs both an empty result and a reason; `why` is fresh for each case, so an
    // earlier message cannot satisfy the check.
    EXPECT_FALSE(eng::decodeJpeg(exact, "x", &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  std::string why;
  EXPECT_FALSE(eng::decodeJpeg(withSize(65000, 65000), "x", &why));
  // The claimed size appears in the message, which shows that the refusal came from the header's
  // dimensions and not from the missing picture data.
  EXPECT_EQ(why, "the JPEG image is too large: 65000 x 65000");
}

TEST(Jpeg, FilesAreReadWithOneLogLineWhenTheyCannotBe) {
  test_support::TempFolder dir;
  // Quiet mode is global to the log, so it is switched off again at the end of the test.
  eng::log::setQuiet(true);
  const fs::path good = dir.path() / "0.jpg";
  // An empty string means success; otherwise the returned text is the error, which the failed
  // assertion then prints.
  ASSERT_EQ(eng::writeFileReplacing(good, validJpeg()), "");
  EXPECT_TRUE(eng::readJpegFile(good, "0"));

  const std::vector<uint8_t> bytes = validJpeg();
  // The temporary stream is closed at the end of the statement, so the truncated third of the
  // image is on disk before it is read.
  std::ofstream(dir.path() / "1.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size() / 3));
  std::ofstream(dir.path() / "2.jpg");  // empty
  // A folder with a picture's name exists but cannot be read as a file, a different failure from a
  // missing path.
  fs::create_directory(dir.path() / "3.jpg");
  for (const char* name : {"1.jpg", "2.jpg", "3.jpg", "missing.jpg"}) {
    // A new capture for each name makes the count of one line apply to that file alone.
    eng::log::Capture log;
    EXPECT_FALSE(eng::readJpegFile(dir.path() / name)) << name;
    ASSERT_EQ(log.lines().size(), 1u) << name;
    EXPECT_NE(log.lines()[0].find(name), std::string::npos);
  }
  eng::log::setQuiet(false);
}

TEST(FileWrite, MakesTheFolderReplacesTheFileAndReportsFailures) {
  test_support::TempFolder dir;
  const fs::path deep = dir.path() / "a" / "b" / "4.jpg";
  const std::vector<uint8_t> first{1, 2, 3}, second{9};
  ASSERT_EQ(eng::writeFileReplacing(deep, first), "");
  // The second content is shorter on purpose: writing over the old bytes without truncating would
  // leave 9, 2, 3 instead of the single 9.
  ASSERT_EQ(eng::writeFileReplacing(deep, second), "");
  std::string bytes;
  ASSERT_TRUE(eng::readWholeFile(deep, bytes));
  EXPECT_EQ(bytes, "\x09");
  // No partly written file may remain beside the finished one.
  EXPECT_FALSE(fs::exists(dir.path() / "a" / "b" / "4.jpg.part"));

  std::ofstream(dir.path() / "plain") << "a file, not a folder";
  // "plain" is a regular file, so the parent folder cannot be made and the error text must not be
  // empty.
  EXPECT_NE(eng::writeFileReplacing(dir.path() / "plain" / "0.jpg", first), "");
  // Here the parent is fine, but the target name is taken by a folder, which a file cannot
  // replace.
  fs::create_directory(dir.path() / "5.jpg");
  EXPECT_NE(eng::writeFileReplacing(dir.path() / "5.jpg", first), "");
}

}  // namespace
