#pragma once
// A popup that shows the signed-in game-service account (the cloud save and load window). Whoever opens
// it hands over the account's display name through Set; the popup's component implements this beside
// engine::Component, and the opener finds it with GetComponent<AccountPopup>().
#include <string>

namespace qb {

class AccountPopup {
 public:
  virtual ~AccountPopup() = default;
  virtual void Set(const std::string& account) = 0;
};

}  // namespace qb
