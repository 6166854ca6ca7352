/*
 * Takes a promotion from fetched settings to a tappable button, in stages that run in separate
 * main-thread tasks. The fetch and icon callbacks each post through m_queue a task holding a
 * handle, which is looked up again when the task runs. Only a successful icon result sets
 * m_Load_Complete, and until then the per-frame check returns at once. m_Link_Click, read at start
 * and extended by a tap, keeps an opened promotion from being offered again.
 */
#include "services/remote_controller.h"

#include <utility>

#include "core/game_mng_base.h"
#include "core/store_access.h"
#include "core/text_util.h"
#include "platform/files/data_folder_service.h"
#include "platform/log/log.h"
#include "platform/net/url_opener.h"
#include "platform/settings/settings.h"
#include "platform/task/main_thread_queue.h"
#include "platform/ui/button.h"
#include "platform/ui/raw_image.h"
#include "services/open_url.h"

namespace game {

namespace {

constexpr const char* kUserId = "some-user-id";

constexpr const char* kLineFresh = "New settings loaded this session; update values accordingly.";
constexpr const char* kLineCached =
    "No settings loaded this session; using cached values from a previous session.";
constexpr const char* kLineDefaults = "No settings loaded this session; using default values.";

std::string keyCountLine(const eng::RemoteSettingsService& service) {
  return "Keys in the configuration: " + std::to_string(service.keys().size());
}

}  // namespace

void RemoteController::start() {
  m_Load_Complete = false;
  m_Link_Click = storeGetText(world(), Key_App_Save);

  eng::RemoteSettingsService* service = world().services().get<eng::RemoteSettingsService>();
  if (!service) {
    eng::log::info("remote: no remote-settings service in this world; no promotion this run");
    return;
  }
  if (auto* system = world().system<eng::MainThreadQueueSystem>()) m_queue = system->shared();
  // Give up before registering the handler: its lambda uses the queue without a null test.
  if (!m_queue) {
    eng::log::warning(
        "remote: no main-thread queue in this world; the remote settings will not reach the game");
    return;
  }

  // The handler may run on the HTTP worker: it touches nothing but the queue.
  service->onFetchCompleted(
      [self = eng::Handle<RemoteController>(this), queue = m_queue](const eng::ConfigResponse& r) {
        // Only the origin is copied out of the response; the values are read from the service when
        // the task runs. The controller may be gone by then, so the handle is resolved inside the
        // task.
        queue->post([self, origin = r.origin] {
          if (RemoteController* c = self.get()) c->HandleConfigFetched(origin);
        });
      });
  // The handler and the user id are both in place before the fetch starts, so even a quick answer
  // finds them set.
  service->setCustomUserId(kUserId);
  service->fetchConfigs();
}

// Only the Remote case fills the promotion's fields. After the other two, m_isActive_ keeps its
// initial false and no icon is requested.
void RemoteController::HandleConfigFetched(eng::ConfigOrigin origin) {
  eng::RemoteSettingsService* service = world().services().get<eng::RemoteSettingsService>();
  if (!service) return;
  switch (origin) {
    case eng::ConfigOrigin::Remote:
      eng::log::info(kLineFresh);
      m_App_Id_ = service->getString("in_target_id");
      m_Link_Url_ = service->getString("in_link");
      m_Icon_Link_ = service->getString("in_icon");
      m_Name_App_ = service->getString("in_title");
      // After trimming, only the exact text "1" switches the promotion on; "true" or "01" leaves
      // it off.
      m_isActive_ = trimBlanks(service->getString("in_active")) == "1";
      assignmentId = service->assignmentId();
      // A blank icon link starts no download, so nothing sets m_Load_Complete and the button stays
      // hidden.
      if (!trimBlanks(m_Icon_Link_).empty()) Func_Download_Icon();
      break;
    case eng::ConfigOrigin::Cached:
      // A promotion remembered from an earlier run may be over: only a fresh one is shown.
      eng::log::info(kLineCached);
      eng::log::info(keyCountLine(*service));
      break;
    case eng::ConfigOrigin::Default:
      eng::log::info(kLineDefaults);
      eng::log::info(keyCountLine(*service));
      break;
  }
}

// Relies on m_queue being set, which start has checked before registering the handler that leads
// here.
void RemoteController::Func_Download_Icon() {
  eng::ImageDownloader* downloader = world().services().get<eng::ImageDownloader>();
  if (!downloader) {
    eng::log::warning("remote: no image downloader in this world; the icon is not fetched");
    return;
  }
  downloader->download(m_Icon_Link_,
                       [self = eng::Handle<RemoteController>(this), queue = m_queue](eng::ImageResult r) {
                         // The result is moved into the task because the callback's own parameter
                         // ends with the callback.
                         queue->post([self, r = std::move(r)] {
                           if (RemoteController* c = self.get()) c->HandleIconDownloaded(r);
                         });
                       });
}

void RemoteController::HandleIconDownloaded(const eng::ImageResult& result) {
  if (!result.ok()) {
    eng::log::warning(result.error);  // no retry: no promotion this run
    return;
  }
  m_Icon_Texture_ = result.texture;
  m_Load_Complete = true;
}

void RemoteController::Func_Check_Open_Link(eng::Ref objButtonLink) {
  eng::GameObject* button = objButtonLink.get();
  // The game manager also offers the button when only a parent is hidden. A button that is itself
  // switched on is left alone here, so it is not wired again.
  if (!m_Load_Complete || !button || button->activeSelf() || !m_isActive_) return;
  // An empty identifier is found in any text, so it never shows the button.
  if (m_Link_Click.find(m_App_Id_) != std::string::npos) return;
  if (!m_Icon_Texture_) return;
  // Only a link the URL opener would open: a button that opens nothing is worse than none.
  if (!eng::isOpenableUrl(m_Link_Url_)) return;

  button->setActive(true);
  if (auto* icon = button->getComponentInChildren<eng::RawImage>(true)) icon->texture = m_Icon_Texture_;

  auto* tap = button->getComponent<eng::Button>();
  if (!tap) {
    eng::log::warning("remote: the link button '" + button->name + "' has no Button; a tap does nothing");
    return;
  }
  // The button may come back (shown, hidden by another screen, shown again): one listener.
  if (m_wiredButton == objButtonLink) tap->onClick.removeListener(m_tapListener);
  m_tapListener = tap->onClick.addListener([self = eng::Handle<RemoteController>(this), objButtonLink] {
    if (RemoteController* c = self.get()) c->Func_Click_Link(objButtonLink);
  });
  m_wiredButton = objButtonLink;
}

// The identifier is recorded before the link is opened, so the promotion counts as opened even if
// the address is refused. Hiding the button would not be enough: without the record, the next
// per-frame check would show it again.
void RemoteController::Func_Click_Link(eng::Ref objButtonLink) {
  if (eng::GameObject* button = objButtonLink.get()) button->setActive(false);
  Func_Save_Click_Link();
  // The URL opener takes http and https addresses only, starts no shell, and logs a refusal.
  openUrl(world(), m_Link_Url_);
}

void RemoteController::Func_Save_Click_Link() {
  // With "a1" stored, a tap on "b2" stores "a1,b2"; a second call for "b2" finds it and writes
  // nothing. An empty identifier is never appended.
  if (m_App_Id_.empty() || m_Link_Click.find(m_App_Id_) != std::string::npos) return;
  if (!m_Link_Click.empty()) m_Link_Click += ",";
  m_Link_Click += m_App_Id_;
  storeSetText(world(), Key_App_Save, m_Link_Click);
}

}  // namespace game
