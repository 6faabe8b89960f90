#pragma once
// Templates loadable by name, as the common engines' resources folder. A template is an
// ordinary object kept under an inactive holder, so it never runs; Scene::Instantiate makes
// live copies. A builder registered by name makes its template on the first Load.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace mb {

class Scene;
class GameObject;

class Resources {
 public:
  using Builder = std::function<void(GameObject& root)>;

  explicit Resources(Scene& scene);

  /// Registers a template made on first use by `build`, which fills the given empty root.
  void Register(const std::string& name, Builder build);
  /// Adopts an existing object as the template `name`.
  void Add(const std::string& name, GameObject& templateRoot);
  bool Has(std::string_view name) const;
  /// The template, or null (with a log line) when no template has that name.
  GameObject* Load(std::string_view name);

 private:
  GameObject& Holder();

  Scene& scene_;
  GameObject* holder_ = nullptr;
  std::map<std::string, Builder, std::less<>> builders_;
  std::map<std::string, GameObject*, std::less<>> loaded_;
};

}  // namespace mb
