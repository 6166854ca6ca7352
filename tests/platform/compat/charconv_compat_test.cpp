// The browser build's floating-point to_chars/from_chars (platform/compat) against this
// standard library's own: the same text out and the same values, ends and errors in, so a
// save written in the browser reads back the same on the desktop and the other way round.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/compat/include/charconv"

namespace {

namespace compat = std::compat_charconv;

// The reference text. to_chars writes no terminating zero, so the string is cut at r.ptr. 512
// characters leave room for the longest shortest-form output, a fixed 1.7976931348623157e308 with
// its 309 digits.
template <class T>
std::string native(T v) {
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
// `plain` stands for the to_chars overload that takes no format, where the shorter of fixed and
// scientific wins; with false, `fmt` decides as in the overload that takes one. The two can
// differ: plain 0.0001 becomes 1e-04, five characters against six, while general follows the %g
// rule, which stays fixed down to exponent -4.
template <class T>
std::string shim(T v, std::chars_format fmt = std::chars_format::general, bool plain = true) {
  char buf[512];
  auto r = compat::shortest(buf, buf + sizeof buf, v, fmt, plain);
  EXPECT_EQ(r.ec, std::errc{});
  return std::string(buf, r.ptr);
}

// Edges of the notation switch and of the type: signed zeros, powers of ten around the change to
// an exponent, the smallest subnormal, the smallest normal and the largest double.
// 9007199254740993 is 2^53 + 1, which no double holds, so it is stored as 9007199254740992. There
// is no NaN in the list.
const double kDoubles[] = {0.0,
                           -0.0,
                           1.0,
                           -1.0,
                           0.1,
                           0.5,
                           3.0,
                           10.0,
                           100000.0,
                           1234567.0,
                           1e15,
                           1e16,
                           1e21,
                           1e22,
                           123456789012.0,
                           1e300,
                           2.5e-7,
                           1e-5,
                           0.0001,
                           0.001,
                           5e-324,
                           2.2250738585072014e-308,
                           1.7976931348623157e308,
                           0.30000000000000004,
                           1.0 / 3.0,
                           2.0 / 3.0,
                           9007199254740993.0,
                           4.35,
                           1e-10,
                           123.456,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};

// Each listed value is checked three ways: plain as a double, plain after narrowing to float, and
// with each explicit format. Narrowing is a case of its own, since 0.1f needs fewer digits than
// the double it widens to.
TEST(CharconvCompatTest, ShortestTextMatchesTheStandardLibrary) {
  for (double v : kDoubles) {
    EXPECT_EQ(shim(v), native(v)) << v;
    EXPECT_EQ(shim(float(v)), native(float(v))) << v;
    for (auto fmt : {std::chars_format::fixed, std::chars_format::scientific, std::chars_format::general}) {
      char buf[512];
      auto r = std::to_chars(buf, buf + sizeof buf, v, fmt);
      EXPECT_EQ(shim(v, fmt, false), std::string(buf, r.ptr)) << v << " format " << int(fmt);
    }
  }
  // The fixed seed makes a failure repeatable. Random bit patterns spread the values evenly over
  // the exponents, which random decimal numbers would not do.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    // Skips the whole round, float checks included. All eleven exponent bits are set in about one
    // pattern of 2048, so few rounds are lost.
    if (std::isnan(v)) continue;
    ASSERT_EQ(shim(v), native(v)) << v;
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
    ASSERT_EQ(shim(v, std::chars_format::general, false), std::string(buf, r.ptr)) << v;
    // Most random doubles lie outside float's range and narrow to zero or infinity, so this builds
    // a float of ordinary size: a fraction in [0, 1) times a power of two from -40 to 39. The two
    // random() calls may run in either order, so the sequence can differ between compilers.
    float f = float(std::ldexp(double(random() % 1000000) / 1e6, int(random() % 80) - 40));
    ASSERT_EQ(shim(f), native(f)) << f;
    ASSERT_EQ(shim(float(v)), native(float(v))) << float(v);
  }
}

// Rounding to a given number of digits, where precision counts decimals in fixed and scientific
// but significant digits in general.
TEST(CharconvCompatTest, PrecisionAndTooSmallBuffers) {
  for (double v : kDoubles) {
    for (int precision : {0, 1, 6, 7, 17}) {
      for (auto fmt : {std::chars_format::fixed, std::chars_format::scientific, std::chars_format::general}) {
        // Leaves out 1e300, the largest double and both infinities in fixed notation only; they
        // still go through the other two formats.
        if (fmt == std::chars_format::fixed && std::abs(v) > 1e100) continue;
        char a[512], b[512];
        auto ra = std::to_chars(a, a + sizeof a, v, fmt, precision);
        auto rb = compat::withPrecision(b, b + sizeof b, v, fmt, precision);
        EXPECT_EQ(std::string(b, rb.ptr), std::string(a, ra.ptr)) << v << " " << precision;
      }
    }
  }
  // 123.25 needs six characters and gets three. The contract is value_too_large with ptr at the
  // end of the buffer, whose contents then mean nothing.
  char small[3];
  auto r = compat::shortest(small, small + sizeof small, 123.25, std::chars_format::general, true);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, small + sizeof small);
}

// Partial matches matter as much as full ones: from_chars reads the longest valid prefix and
// reports where it stopped. "1e-2x" stops at the x, and "1e" in general format is the number 1
// with the e left over, while " 1" and "+1" fail at once. The last entries sit at the limits of
// float, where 1e39 overflows but is an ordinary double.
TEST(CharconvCompatTest, ParsingAcceptsWhatTheStandardLibraryAccepts) {
  const char* inputs[] = {"0",          "-0",
                          "1",          "1.5",
                          ".5",         "5.",
                          "-2.25e3",    "1e",
                          "1e+",        "1e-2x",
                          "2E10",       "+1",
                          " 1",         "",
                          "-",          ".",
                          "e5",         "inf",
                          "-INF",       "infinity",
                          "infinit",    "nan",
                          "NaN(123)",   "nan(",
                          "0x1p3",      "1e400",
                          "1e-400",     "123abc",
                          "00012.5000", "3.4028235e38",
                          "1e39",       "1.17549435e-38"};
  for (const char* text : inputs) {
    std::string s(text);
    for (auto fmt : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
      // 42 appears in no input, so an untouched variable can be told from a parsed one.
      double want = 42, got = 42;
      auto a = std::from_chars(s.data(), s.data() + s.size(), want, fmt);
      auto b = compat::parse(s.data(), s.data() + s.size(), got, fmt);
      EXPECT_EQ(b.ec, a.ec) << '"' << s << "\" format " << int(fmt);
      EXPECT_EQ(b.ptr - s.data(), a.ptr - s.data()) << '"' << s << "\" format " << int(fmt);
      // NaN compares unequal to itself, so for NaN only the error code and the end position are
      // checked.
      if (a.ec == std::errc{} && !std::isnan(want)) {
        EXPECT_EQ(got, want) << '"' << s << '"';
      }
      if (a.ec != std::errc{}) {
        EXPECT_EQ(got, 42) << "a failed parse leaves the value: \"" << s << '"';
      }
      // Parsed again as float, because range errors depend on the type: 1e39 succeeds above and
      // must fail here.
      float wantF = 42, gotF = 42;
      auto af = std::from_chars(s.data(), s.data() + s.size(), wantF, fmt);
      auto bf = compat::parse(s.data(), s.data() + s.size(), gotF, fmt);
      EXPECT_EQ(bf.ec, af.ec) << '"' << s << "\" as float";
      EXPECT_EQ(bf.ptr, af.ptr) << '"' << s << "\" as float";
      if (af.ec == std::errc{} && !std::isnan(wantF)) {
        EXPECT_EQ(gotF, wantF) << '"' << s << '"';
      }
    }
  }
}

}  // namespace
