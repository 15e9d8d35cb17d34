/*
 * Tells the player which pages could not be opened, or writes it to the log when there is no
 * PopupManager.
 */
#include "services/UrlNotice.h"

#include <string>

#include "core/NoticePopup.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/platform/Logging.h"
#include "services/ServiceBackends.h"

namespace qb {

void ShowUrlFailedNotice(std::string_view url) {
  std::string text = TextManager::Instance().TextOr("UrlOpenFailed", "The page could not be opened:\n{0}");
  // Without {0} in the translation the text stays as it is and the address is not shown.
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, url);
  if (PopupManager* popups = PopupManager::Instance()) {
    popups->ShowNoticePopup(NoticePopup::ButtonType::OK, text);
  } else {
    engine::log::Warn("{}", text);
  }
}

void ReportFailedUrls() {
  for (const std::string& url : Backends().urls->TakeFailures()) ShowUrlFailedNotice(url);
}

}  // namespace qb
