/*
 * Checks web addresses and passes the accepted ones to an external program. checkOpenableUrl
 * returns either the address with its scheme in lower case or a reason for refusal. Both openers
 * go through it and log refusals in escaped form; the desktop one then starts program_, while the
 * recording one only keeps lists under its mutex.
 */
#include "platform/net/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/log/log.h"

extern char** environ;

namespace eng {
namespace {

bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// RFC 3986: unreserved, reserved and the percent sign.
bool isUrlChar(char c) {
  if (isAlpha(c) || isDigit(c)) return true;
  // strchr also matches the terminating zero of its string, so a zero byte has to be excluded
  // separately.
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

// The address as it may appear in a log line: bytes outside printable ASCII escaped.
std::string printable(std::string_view s) {
  constexpr size_t kMax = 200;
  std::string out;
  // The cap counts input bytes; an escaped byte takes four characters, so the output can be longer
  // than 200.
  for (size_t i = 0; i < s.size() && i < kMax; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Backslash is escaped too, so that a literal \x0a in the address cannot be mistaken for an
    // escaped line feed.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += char(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  if (s.size() > kMax) out += "...";
  return out;
}

}  // namespace

UrlCheck checkOpenableUrl(std::string_view url) {
  if (url.empty()) return {std::nullopt, "empty address"};
  for (char ch : url) {
    // The earlier tests only give a more exact reason. By the time isUrlChar fails, the character
    // is printable ASCII and can be quoted in the message.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) return {std::nullopt, "control character in the address"};
    if (c == ' ') return {std::nullopt, "blank in the address"};
    if (c >= 0x80) return {std::nullopt, "non-ASCII byte in the address"};
    if (!isUrlChar(ch))
      return {std::nullopt, std::string("character '") + ch + "' is not allowed in an address"};
  }
  // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
  size_t colon = 0;
  if (!isAlpha(url[0])) return {std::nullopt, "no scheme"};
  while (colon < url.size() && (isAlpha(url[colon]) || isDigit(url[colon]) || url[colon] == '+' ||
                                url[colon] == '-' || url[colon] == '.'))
    ++colon;
  // Without a colon right after the scheme characters there is no scheme. "localhost:80" passes
  // this point with the scheme "localhost" and is refused below.
  if (colon >= url.size() || url[colon] != ':') return {std::nullopt, "no scheme"};
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https")
    return {std::nullopt, "scheme '" + scheme + "' is not http or https"};
  std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return {std::nullopt, "no host"};
  // Cuts out the part up to the path, query or fragment: in "//h:80/p" the slash is at 6, so 4
  // characters are taken, "h:80". If none follows, the huge count simply takes the rest.
  std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
  // User information is skipped for the host test only, so "u@:80" counts as having no host. The
  // returned address keeps it.
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.empty() || authority[0] == ':') return {std::nullopt, "no host"};
  return {scheme + ":" + std::string(rest), {}};
}

bool DesktopUrlOpener::openUrl(std::string_view url) {
  UrlCheck check = checkOpenableUrl(url);
  if (!check.url) {
    log::warning("url opener: refused to open '" + printable(url) + "': " + check.reason);
    return false;
  }
  std::string arg = *check.url;
  std::string program = program_;
  // The program gets the address as one argument with no shell between, so characters like & and ;
  // have no special effect. argv needs writable strings, hence the local copies.
  char* argv[] = {program.data(), arg.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // The handler needs none of our files (the save database, sockets).
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  pid_t pid = 0;
  // Searches PATH for the program and returns the error number directly, which is why rc rather
  // than errno is turned into text.
  int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log::warning("url opener: could not start " + program + ": " + std::strerror(rc));
    return false;
  }
  log::info("url opener: opening " + arg);
  // Reap the handler when it exits (xdg-open returns once the browser has the address).
  std::thread([pid] {
    // Waiting on a detached thread keeps the caller from blocking, and without the wait the
    // finished child would remain a zombie. pid is captured by value because openUrl returns
    // first.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  // Means that the program was started, not that it managed to show the page.
  return true;
}

bool RecordingUrlOpener::openUrl(std::string_view url) {
  UrlCheck check = checkOpenableUrl(url);
  {
    std::lock_guard lock(mutex_);
    // Keeps the address as it was given, even if refused; opened_ gets only accepted ones, in
    // their checked form. One lock covers both, so readers never see a half-recorded request.
    requested_.emplace_back(url);
    if (check.url) opened_.push_back(*check.url);
  }
  if (!check.url) log::warning("url opener: refused to open '" + printable(url) + "': " + check.reason);
  return check.url.has_value();
}

std::vector<std::string> RecordingUrlOpener::requested() const {
  // The copy is made under the lock, so the caller can go through it while other threads keep
  // recording.
  std::lock_guard lock(mutex_);
  return requested_;
}

std::vector<std::string> RecordingUrlOpener::opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

}  // namespace eng
