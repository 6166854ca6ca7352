#pragma once
// Opening a web address in the browser build: a new tab through window.open, for the same
// addresses the desktop opener accepts (http and https with a host, checkOpenableUrl) and no
// others. The new page gets no handle back to the game's page (noopener).
#include "platform/net/url_opener.h"

namespace eng::web {

class BrowserUrlOpener : public UrlOpener {
 public:
  bool openUrl(std::string_view url) override;
};

}  // namespace eng::web
