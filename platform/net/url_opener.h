#pragma once
// Opening a web address in the desktop's handler (the store page, a promoted app's link).
//
// Only http and https addresses are opened. The check is strict: the scheme is read by the
// URL grammar and compared without regard to case ("HTTP://x" is fine and is handed on as
// "http://x"); it must be followed by "//" and a host; every character must be one a URL may
// hold (letters, digits and -._~:/?#[]@!$&'()*+,;=%), so control characters, blanks and
// non-ASCII bytes are refused. A refused address is logged with the reason and not opened.
//
// The handler is started without a shell: posix_spawnp of the handler program (xdg-open) with
// the address as its one argument, so no character of the address is ever interpreted.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct UrlCheck {
  std::optional<std::string> url;  // the address to hand on (scheme lower-cased); empty: refused
  std::string reason;              // why it was refused
};
UrlCheck checkOpenableUrl(std::string_view url);
// The same check, for a caller that only needs to know whether an address would be opened (the
// cross-promotion shows its button only for such a link).
inline bool isOpenableUrl(std::string_view url) {
  return checkOpenableUrl(url).url.has_value();
}

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the address was accepted and handed to the handler.
  virtual bool openUrl(std::string_view url) = 0;
};

class DesktopUrlOpener : public UrlOpener {
 public:
  // `program` is looked up on PATH (tests point it at a recorder).
  explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool openUrl(std::string_view url) override;

 private:
  std::string program_;
};

// Test double: applies the same check and records, instead of starting anything.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool openUrl(std::string_view url) override;
  std::vector<std::string> requested() const;  // every call, as given
  std::vector<std::string> opened() const;     // the accepted ones, as they would be handed on

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> requested_, opened_;
};

}  // namespace eng
