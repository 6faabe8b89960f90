/*
 * Keeps named templates under one inactive holder object, made on first need. Load returns a
 * template already made, else runs its registered builder and remembers the result.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace mb {

Resources::Resources(Scene& scene) : scene_(scene) {}

GameObject& Resources::Holder() {
  if (!holder_) {
    holder_ = scene_.CreateObject("[resources]");
    holder_->SetActive(false);
    holder_->SetKeepAlive(true);
  }
  return *holder_;
}

// Has no effect on a name already loaded, since Load looks at finished templates first.
void Resources::Register(const std::string& name, Builder build) {
  builders_[name] = std::move(build);
}

void Resources::Add(const std::string& name, GameObject& templateRoot) {
  templateRoot.GetTransform().SetParent(&Holder().GetTransform(), false);
  loaded_[name] = &templateRoot;
}

bool Resources::Has(std::string_view name) const {
  return loaded_.find(name) != loaded_.end() || builders_.find(name) != builders_.end();
}

GameObject* Resources::Load(std::string_view name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  auto builder = builders_.find(name);
  if (builder == builders_.end()) {
    Log::Warning("no resource named \"" + std::string(name) + "\"");
    return nullptr;
  }
  GameObject* root = scene_.CreateObject(std::string(name), &Holder().GetTransform());
  // The template is recorded only after the builder returns, so a builder must not Load its own
  // name.
  builder->second(*root);
  loaded_[std::string(name)] = root;
  return root;
}

}  // namespace mb
