#pragma once
// A callable kept in the object's own storage, never on the heap: the tween records' packed
// getters and setters (each wraps a caller's std::function of 32 bytes, which std::function
// itself would only hold on the heap: every tween made would allocate) and the scheduler's
// delayed calls. A callable larger than the storage does not compile.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace mb::detail {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}  // NOLINT: as std::function
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
  InlineFunction(F&& f) {  // NOLINT: as std::function
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= Capacity && alignof(Fn) <= alignof(std::max_align_t),
                  "the callable does not fit the inline storage");
    ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
    ops_ = &OpsFor<Fn>;
  }
  InlineFunction(const InlineFunction& other) { CopyFrom(other); }
  InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
  InlineFunction& operator=(const InlineFunction& other) {
    if (this != &other) {
      Reset();
      CopyFrom(other);
    }
    return *this;
  }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const { return ops_->call(storage_, std::forward<Args>(args)...); }

 private:
  struct Ops {
    R (*call)(const void*, Args&&...);
    void (*copy)(void* to, const void* from);
    void (*move)(void* to, void* from);
    void (*destroy)(void*);
  };
  template <class Fn>
  static constexpr Ops OpsFor = {
      [](const void* f, Args&&... args) -> R {
        return (*static_cast<Fn*>(const_cast<void*>(f)))(std::forward<Args>(args)...);
      },
      [](void* to, const void* from) { ::new (to) Fn(*static_cast<const Fn*>(from)); },
      [](void* to, void* from) { ::new (to) Fn(std::move(*static_cast<Fn*>(from))); },
      [](void* f) { static_cast<Fn*>(f)->~Fn(); },
  };

  void Reset() {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }
  void CopyFrom(const InlineFunction& other) {
    if (other.ops_) other.ops_->copy(storage_, other.storage_);
    ops_ = other.ops_;
  }
  void MoveFrom(InlineFunction& other) {
    if (other.ops_) other.ops_->move(storage_, other.storage_);
    ops_ = other.ops_;
    other.Reset();
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity] = {};
  const Ops* ops_ = nullptr;
};

}  // namespace mb::detail
