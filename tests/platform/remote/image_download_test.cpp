// Pictures downloaded into textures: PNG and JPEG only, within the size and dimension limits.
#include "platform/remote/image_download.h"

#include <gtest/gtest.h>
// The writer half of the stb library (linked through slime_platform), to make test pictures.
#include <stb/stb_image_write.h>

#include <future>
#include <thread>

#include "platform/log/log.h"
#include "platform/task/main_thread_queue.h"
#include "tests/platform/net/loopback_http_server.h"

namespace {

using namespace eng;
using testnet::LoopbackHttpServer;

// Makes small pictures in memory with stb, hands them and deliberately broken variants to
// decodeImage, and checks either the texture or a fragment of the error text. The download tests
// serve such bytes from a loopback server to HttpImageDownloader, whose completions arrive through
// a MainThreadQueue, so the fixture has to drain that queue until a result comes. The last test
// completes a fake downloader by hand, with no network. stb may call append many times for one
// picture, so it adds to the string behind ctx and never replaces it.
void append(void* ctx, void* data, int size) {
  static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
}

// A w x h picture whose top-left pixel is red and every other pixel blue, as a file stores it.
std::vector<uint8_t> pixels(int w, int h) {
  // Widening w first keeps the whole product in size_t; 4 x 3 pixels give 48 bytes.
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (int i = 0; i < w * h; ++i) {
    // Rows are packed and stored top row first, so i = 0 is the top-left pixel; in a picture 4
    // wide, i = 5 is the second pixel of the second row and starts at byte 20.
    uint8_t* p = &px[size_t(i) * 4];
    p[0] = i == 0 ? 255 : 0;
    p[1] = 0;
    p[2] = i == 0 ? 0 : 255;
    p[3] = 255;
  }
  return px;
}
std::string png(int w, int h) {
  std::string out;
  auto px = pixels(w, h);
  // The last argument is the distance between rows in bytes, here exactly one packed row of w
  // pixels.
  stbi_write_png_to_func(&append, &out, w, h, 4, px.data(), w * 4);
  return out;
}
std::string jpeg(int w, int h) {
  std::string out;
  auto px = pixels(w, h);
  // JPEG loses detail even at quality 95: the lone red pixel mixes with its neighbours in the same
  // 8 x 8 block, so tests on these pictures compare colours within wide bounds.
  stbi_write_jpg_to_func(&append, &out, w, h, 4, px.data(), 95);
  return out;
}
// A real PNG whose header claims other dimensions (stb does not check the header's CRC).
std::string pngClaiming(uint32_t w, uint32_t h) {
  // The pixel data stays that of a 2 x 2 picture; only the claimed size grows, so the file itself
  // remains tiny.
  std::string p = png(2, 2);
  for (int i = 0; i < 4; ++i) {
    // The width starts at byte 16, after the 8-byte signature and the length and type of the IHDR
    // chunk; the height follows at byte 20. Both are big-endian: 10000 is 0x2710 and becomes 00 00
    // 27 10.
    p[16 + i] = char((w >> (24 - 8 * i)) & 0xff);
    p[20 + i] = char((h >> (24 - 8 * i)) & 0xff);
  }
  return p;
}

// Picture files store the top row first and textures the bottom row first, so the red pixel that
// leads the file has to come out at y = height - 1. A missing flip would put it at y = 0 instead.
TEST(DecodeImage, PngAndJpegBecomeTexturesWithRowZeroAtTheBottom) {
  for (auto& [kind, bytes] : {std::pair{"png", png(4, 3)}, std::pair{"jpeg", jpeg(16, 8)}}) {
    SCOPED_TRACE(kind);
    ImageResult r = decodeImage(bytes, {}, "icon");
    // A failed decode must stop the test here, because the next line dereferences the texture.
    ASSERT_TRUE(r.ok()) << r.error;
    const Texture& t = *r.texture;
    EXPECT_EQ(t.name, "icon");
    EXPECT_EQ(t.rgba.size(), size_t(t.width) * t.height * 4);
    Color topLeft = t.pixel(0, t.height - 1), bottomRight = t.pixel(t.width - 1, 0);
    // The red bounds are loose for the sake of the JPEG. The opposite corner of the 16 x 8 picture
    // lies in the second 8 x 8 block, which holds no red, so it can be held to tighter ones.
    EXPECT_GT(topLeft.r, 0.6f);
    EXPECT_LT(topLeft.b, 0.4f);
    EXPECT_GT(bottomRight.b, 0.9f);
    EXPECT_LT(bottomRight.r, 0.1f);
  }
  // An empty name is no reason to refuse a picture.
  EXPECT_EQ(decodeImage(png(4, 3), {}, "").texture->width, 4);
}

// Found by the fuzz target: a damaged 331-byte JPEG on which the general picture reader read
// wild memory. JPEGs now go through libjpeg-turbo.
const std::string kJpegThatCrashedTheReader = std::string(
    "\xff\xd8\xff\xe0\x00\x10\x4a\xba\xb6\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x32\x32\x31"
    "\x32\x32\x32\x32\x32\x32\xff\xc0\x00\x11\x08\x00\x82\x00\x10\x03\x01\x22\x00\x02\x11\x01"
    "\x03\x11\x01\xff\xc4\x00\x1f\x00\x00\x01\x05\x01\x01\x01\x01\x01\x01\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\xf8\xf9\xfa\xff\xc4\x00\x1f\x01\x00\x03\x01"
    "\x01\x01\x01\x01\x01\x01\x01\x01\x00\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08"
    "\x09\x0a\x0b\xff\xc4\x00\xb5\x11\x00\x02\x01\x02\x04\x04\x03\x04\x07\x05\x04\x04\x00\x01"
    "\x02\x77\x00\x01\x02\x03\x11\x04\x05\x21\x31\x06\x12\x41\x51\x07\x61\x71\x13\x22\x32\x81"
    "\x08\x14\x42\x91\xa1\xb1\xc1\x09\x23\x33\x52\xf0\x15\x62\x72\xd1\x0a\x16\x24\x34\xe1\x25"
    "\xf1\x17\x18\x19\x1a\x26\x27\x28\x29\x2a\x35\x36\x37\x38\x39\x3a\x43\x44\x45\x46\x47\x48"
    "\x49\x4a\x53\x54\x55\x56\x57\x58\x59\x5a\x63\x64\x65\x66\x67\x68\x69\x6a\x73\x74\x75\x76"
    "\x77\x78\x79\x7a\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x92\x93\x94\x95\x96\x97\x98\x99\x9a"
    "\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xb2\xb3\xb4\xb5\xb6\xb7\xb8\xb9\xba\xc2\xc3\xc4\xc5"
    "\xc6\xc7\xc8\xc9\xca\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9"
    "\xea\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00"
    "\x3f\x00\xe8\x7f\xb6\xac\xe4\x00\x00\x35\x3a\x72\x4b\x66\xf6\x6b\xf5\x5b\x7f\x5b\x9f\xff"
    "\xd9",
    331);

TEST(DecodeImage, ADamagedJpegIsAnsweredWithoutCrashing) {
  // The refusal has to come while the header is read, before any pixel is decoded; the expected
  // text pins down that stage.
  ImageResult r = decodeImage(kJpegThatCrashedTheReader, {}, "x");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("unreadable picture header"), std::string::npos) << r.error;
  // The JPEG path keeps the dimension cap.
  r = decodeImage(jpeg(16, 8), ImageLimits{.maxWidth = 15}, "x");
  // The width of 16 is one over the cap. The height cap was not set, so the message shows its
  // default of 2048.
  EXPECT_NE(r.error.find("picture is 16x8, larger than 15x2048"), std::string::npos) << r.error;
}

TEST(DecodeImage, RefusesWhatIsNotASmallPngOrJpeg) {
  const std::string good = png(8, 8);
  // The error is a fragment to be found in the message, which ties a case to the stage that must
  // refuse it: file signature, byte cap, header, dimensions or pixel data.
  struct Case {
    const char* what;
    std::string bytes;
    ImageLimits limits;
    const char* error;
  };
  // Several cases get past one check to reach the next. The first 8 bytes of a PNG are a valid
  // signature with no header behind it. Dropping the last 12 bytes removes exactly the IEND chunk
  // (length, type and CRC, with no data), so the pixel data is whole but the file never ends
  // properly. The byte cap of size - 1 is the nearest one that must refuse the picture.
  const Case cases[] = {
      {"empty", "", {}, "not a PNG or JPEG picture"},
      {"gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", {}, "not a PNG or JPEG picture"},
      {"html", "<html>404</html>", {}, "not a PNG or JPEG picture"},
      {"bmp", "BM" + std::string(60, '\0'), {}, "not a PNG or JPEG picture"},
      {"png signature only", good.substr(0, 8), {}, "unreadable picture header"},
      {"cut short", good.substr(0, good.size() / 2), {}, "damaged PNG"},
      {"no IEND", good.substr(0, good.size() - 12), {}, "could not decode the picture"},
      {"jpeg garbage", "\xff\xd8\xff" + std::string(100, 'x'), {}, "picture"},
      {"claims 10000x10000", pngClaiming(10000, 10000), {}, "larger than 2048x2048"},
      {"claims 60000x60000", pngClaiming(60000, 60000), {}, "unreadable picture header"},  // stb's own bound
      {"claims 4096x1", pngClaiming(4096, 1), {}, "larger than 2048x2048"},
      // Found by the fuzz target: a 74-byte PNG whose IDAT claims 1.6 GB.
      {"chunk longer than the file",
       std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
                   "\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x02\x00\x65\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63"
                   "\xf8\xcf\xc0\xf0\x1f\x84\x19\x60\x0c\x00\x47\xca\x07\xf9\x67\x59\x6e\xb7\x00\x00\x00\x00"
                   "\x49\x45\x4e\x44\xae\x42\x60\x82",
                   74),
       {},
       "damaged PNG: a chunk is longer than the file"},
      {"over the byte cap", good, ImageLimits{.maxBytes = good.size() - 1}, "picture larger than"},
      {"over the dimension cap", good, ImageLimits{.maxWidth = 7}, "picture is 8x8, larger than 7x2048"},
  };
  for (const Case& c : cases) {
    // The checks in this loop do not end the test, so one run reports each failing case by its
    // name.
    ImageResult r = decodeImage(c.bytes, c.limits, "x");
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
  }
}

// Turns the asynchronous download into a call that waits. The downloader passed in must have this
// fixture's queue as its completeOn, since nothing else here runs the completions.
class ImageDownloadTest : public ::testing::Test {
 protected:
  ImageResult download(HttpImageDownloader& d, const std::string& url) {
    std::optional<ImageResult> got;
    // The handler writes to a local variable, so it has to run before this function returns. The
    // thread id is taken here, on the calling thread, and compared with the one the handler runs
    // on.
    d.download(url, [&, main = std::this_thread::get_id()](ImageResult r) {
      EXPECT_EQ(std::this_thread::get_id(), main);
      got = std::move(r);
    });
    // The limit is well above the 2 s timeout the test configures, so a slow server shows up as an
    // error result and not as a missing completion.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!got && std::chrono::steady_clock::now() < until) {
      // Completions run inside drain(), on this thread; the short sleep keeps the loop from
      // spinning.
      queue->drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(got) << "no completion within 10 s";
    return got.value_or(ImageResult{});
  }
  // Shared with the downloader through its config: one side posts completions, the fixture runs
  // them.
  std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
};

TEST_F(ImageDownloadTest, DownloadsAValidPngAndRejectsOversizedGarbageAndErrors) {
  const std::string icon = png(64, 64);
  // The handler refers to icon, which is declared before the server and therefore outlives it.
  LoopbackHttpServer server([&](const LoopbackHttpServer::Request& r) {
    LoopbackHttpServer::Reply reply;
    if (r.target == "/icon.png")
      reply.body = icon;
    else if (r.target == "/huge.png")
      reply.body = std::string(64 * 1024, 'x');
    else if (r.target == "/garbage.png")
      reply.body = "<html>definitely not a picture</html>";
    else if (r.target == "/bomb.png")
      reply.body = pngClaiming(10000, 10000);
    else
      reply.status = 404;
    return reply;
  });
  HttpImageDownloaderConfig config;
  // This is the 16384 of the error text below; the 64 KB body of /huge.png is four times as large.
  config.limits.maxBytes = 16 * 1024;
  config.timeoutSeconds = 2;
  config.completeOn = queue;
  HttpImageDownloader downloader(config);

  ImageResult ok = download(downloader, server.url("/icon.png"));
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.texture->width, 64);
  EXPECT_EQ(ok.texture->height, 64);

  // Failures are expected from here on, so their log lines are kept off the output; the capture
  // must still receive them.
  log::setQuiet(true);
  log::Capture capture;
  struct Case {
    const char* path;
    const char* error;
  };
  // /huge.png has to fail on its length before its content is looked at, or the message would say
  // that it is no picture. /bomb.png is the reverse: a small body that passes the byte cap and
  // fails on the dimensions in its header.
  for (const Case& c : {Case{"/huge.png", "response larger than 16384 bytes"},
                        Case{"/garbage.png", "not a PNG or JPEG picture"},
                        Case{"/bomb.png", "larger than 2048x2048"}, Case{"/missing.png", "HTTP 404"}}) {
    ImageResult r = download(downloader, server.url(c.path));
    EXPECT_FALSE(r.ok()) << c.path;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.path << ": " << r.error;
    EXPECT_TRUE(capture.contains(c.path)) << "logged: " << c.path;
  }
  // An address that is not HTTP is refused through the same completion on the main thread, or this
  // call would run into its 10 s limit.
  ImageResult refused = download(downloader, "file:///etc/passwd");
  // The quiet flag is global, so it is put back before the test ends.
  log::setQuiet(false);
  EXPECT_FALSE(refused.ok());
}

TEST(FakeImageDownloader, CompletesWhenTheTestSays) {
  FakeImageDownloader fake;
  int done = 0;
  // Success adds 10 and failure 1, so the final 1 proves one call with a failure, where 2 would
  // mean two calls.
  fake.download("https://cdn.example/i.png", [&](ImageResult r) { done += r.ok() ? 10 : 1; });
  EXPECT_EQ(fake.requested(), std::vector<std::string>{"https://cdn.example/i.png"});
  EXPECT_EQ(done, 0);
  // The return value tells whether a request was waiting; the second call below finds none and
  // must not run the handler again.
  EXPECT_TRUE(fake.completeNext({nullptr, "HTTP 404"}));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(fake.completeNext({}));
}

}  // namespace
