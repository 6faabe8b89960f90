#pragma once
// The registered handlers of a remote-settings service, for its implementations to share.
// Handlers run in the order they were added. A handler removed during a delivery is not
// called after its removal; one added during a delivery waits for the next.

#include <vector>

#include "src/services/RemoteSettingsService.h"

namespace mb {

class RemoteSettingsHandlers {
 public:
  using HandlerId = RemoteSettingsService::HandlerId;

  HandlerId AddLoaded(SettingsLoadedHandler handler);
  HandlerId AddError(SettingsErrorHandler handler);
  void Remove(HandlerId id);

  void DeliverLoaded(const RemoteSettings& settings) const;
  void DeliverError(RemoteSettingsError error) const;

  std::size_t GetCount() const { return loaded_.size() + errors_.size(); }

 private:
  template <class Fn>
  struct Entry {
    HandlerId id;
    Fn fn;
  };
  std::vector<Entry<SettingsLoadedHandler>> loaded_;
  std::vector<Entry<SettingsErrorHandler>> errors_;
  HandlerId nextId_ = 1;
};

}  // namespace mb
