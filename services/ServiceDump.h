#pragma once
// The state dump's "services" section: what the desktop's services did in this run.
#include <nlohmann/json.hpp>

namespace qb {

/// {"notifications": {"pending": [{id, title, text, fireAt}], "shown": [{id, title, text}]},
///  "openedUrls": [...], "sharedPicture": path or null, "analytics": bool}
nlohmann::json ServicesDumpSection();

}  // namespace qb
