#pragma once
// Cross-promotion: when the game starts, the remote settings may describe another app to
// promote. Once its icon is downloaded, the home screen's link button shows that icon, and a
// tap opens the promotion's link in the desktop's handler.
//
//   start             read "App_Link_Click", register the fetch handler, set the user id
//                     "some-user-id", fetch
//   fetch handler     fresh: read the five values, download the icon; cached or defaults:
//                     only log (a cached promotion is never shown)
//   icon downloaded   m_Icon_Texture, m_Load_Complete
//   every frame       the game manager offers the hidden link button to Func_Check_Open_Link
//
// One instance lives for the whole run (a persistent single instance): the main scene brings
// it, and a copy brought by a reloaded scene removes its whole object.
//
// Threads: the remote settings and the icon finish on HTTP worker threads. Their callbacks
// only post to the world's main-thread queue; every field is read and written on the main
// thread, in the frame after the result came.
//
// The tap records the promoted app's identifier in "App_Link_Click" (appended, comma-joined),
// so an opened promotion stays hidden for the rest of this run and on later runs.
#include <memory>
#include <string>
#include <string_view>

#include "core/singleton.h"
#include "platform/remote/image_download.h"
#include "platform/remote/remote_settings.h"
#include "platform/ui/ui_event.h"

namespace eng {
class MainThreadQueue;
}

namespace game {

class RemoteController : public PersistentSingleton<RemoteController> {
 public:
  // The key-value store key of the identifiers of the promotions the player has opened.
  static constexpr std::string_view Key_App_Save = "App_Link_Click";

  // The service's assignment identifier of the fetched configuration (kept, not used).
  std::string assignmentId;
  // The icon has been downloaded.
  bool m_Load_Complete = false;
  // The text under "App_Link_Click".
  std::string m_Link_Click;

  // ---- read-only properties, set from a fresh configuration ----
  const std::shared_ptr<eng::Texture>& m_Icon_Texture() const { return m_Icon_Texture_; }
  const std::string& m_Icon_Link() const { return m_Icon_Link_; }
  const std::string& m_Link_Url() const { return m_Link_Url_; }
  const std::string& m_App_Id() const { return m_App_Id_; }
  const std::string& m_Name_App() const { return m_Name_App_; }
  bool m_isActive() const { return m_isActive_; }

  void start() override;

  // Called every frame in which the link button is not active in the scene. Shows it, puts
  // the icon into the first raw image of its hierarchy and wires the tap, once the icon is
  // here, the promotion is active, not opened before, and the button itself is hidden.
  void Func_Check_Open_Link(eng::Ref objButtonLink);

  // Appends m_App_Id to "App_Link_Click" (the tap calls it).
  void Func_Save_Click_Link();

  // ---- work on the main thread (the worker callbacks post these) ----
  void HandleConfigFetched(eng::ConfigOrigin origin);
  void HandleIconDownloaded(const eng::ImageResult& result);

 private:
  void Func_Download_Icon();
  // The tap: hides the button, records the app, opens the link.
  void Func_Click_Link(eng::Ref objButtonLink);

  std::shared_ptr<eng::Texture> m_Icon_Texture_;
  std::string m_Icon_Link_;
  std::string m_Link_Url_;
  std::string m_App_Id_;
  std::string m_Name_App_;
  bool m_isActive_ = false;

  std::shared_ptr<eng::MainThreadQueue> m_queue;
  // The button the tap is wired to, and its listener: wired again each time it is shown, so
  // one tap opens the link once however often the button came back.
  eng::Ref m_wiredButton;
  eng::ListenerId m_tapListener = 0;
};

}  // namespace game
