#include "src/services/RemoteSettingsHandlers.h"

#include <algorithm>

namespace mb {
namespace {

template <class List>
void EraseId(List& list, int id) {
  list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.id == id; }),
             list.end());
}

// Walks the ids registered when the delivery began and calls those still registered: a
// handler may remove another one (whose owner may be gone) or add one while it runs.
template <class List, class Arg>
void CallEach(const List& list, const Arg& arg) {
  std::vector<int> ids;
  for (const auto& e : list) ids.push_back(e.id);
  for (const int id : ids) {
    const auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e.id == id; });
    if (it == list.end() || !it->fn) continue;
    const auto fn = it->fn;  // the list may change while it runs
    fn(arg);
  }
}

}  // namespace

RemoteSettingsHandlers::HandlerId RemoteSettingsHandlers::AddLoaded(SettingsLoadedHandler handler) {
  loaded_.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

RemoteSettingsHandlers::HandlerId RemoteSettingsHandlers::AddError(SettingsErrorHandler handler) {
  errors_.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

void RemoteSettingsHandlers::Remove(HandlerId id) {
  EraseId(loaded_, id);
  EraseId(errors_, id);
}

void RemoteSettingsHandlers::DeliverLoaded(const RemoteSettings& settings) const {
  CallEach(loaded_, settings);
}

void RemoteSettingsHandlers::DeliverError(RemoteSettingsError error) const {
  CallEach(errors_, error);
}

}  // namespace mb
