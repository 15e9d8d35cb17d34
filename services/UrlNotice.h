#pragma once
// The notice a player sees when a web address could not be opened (no browser took it).
#include <string_view>

namespace qb {

/// Shows the styled notice window with the address (in the current language); logged when no popup
/// manager is there.
void ShowUrlFailedNotice(std::string_view url);

/// Shows the notice for every address the browser program gave up on since the last call.
void ReportFailedUrls();

}  // namespace qb
