#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace tarvona {

template <typename Signature>
class FunctionRef;

// A non-owning reference to a callable, cheap to pass and free of allocation,
// for callbacks that the per-frame detectors call for many pixels. The callable
// must outlive the reference.
template <typename Result, typename... Args>
class FunctionRef<Result(Args...)> {
public:
    template <typename Callable,
              typename = std::enable_if_t<!std::is_same_v<std::decay_t<Callable>, FunctionRef>>>
    FunctionRef(Callable&& callable)  // NOLINT: implicit by design, like std::function
        : _object(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          _call([](void* object, Args... args) -> Result {
              return (*static_cast<std::add_pointer_t<Callable>>(object))(std::forward<Args>(args)...);
          }) {}

    Result operator()(Args... args) const { return _call(_object, std::forward<Args>(args)...); }

private:
    void* _object;
    Result (*_call)(void*, Args...);
};

}  // namespace tarvona
