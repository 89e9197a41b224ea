#pragma once
// The one scope-guard idiom of the code base: ScopeExit runs a function when the scope ends,
// however it ends; ValueRollback gives a variable a value for the scope and puts the old one
// back at its end. Whatever must be undone on every way out of a block (a flag, a cursor, a
// detached handler, disabled controls) is undone by one of these, never by hand on each path.

#include <type_traits>
#include <utility>

// Runs fn when the guard goes, on a normal exit and while an exception unwinds, unless
// release() was called first (for clean-ups that only a failure needs). fn must not raise:
// it may run during unwinding.
//   ScopeExit enable([&] { dataSet.EnableControls(); });
template <typename Fn>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Fn fn) : m_fn(std::move(fn)) {}
  ~ScopeExit() {
    if (m_armed) m_fn();
  }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

  // The function will not run.
  void release() { m_armed = false; }

 private:
  Fn m_fn;
  bool m_armed = true;
};

template <typename Fn>
ScopeExit(Fn) -> ScopeExit<Fn>;

// Sets variable to value for the lifetime of the guard and restores what it held before, so
// that nested guards over the same variable unwind in order.
//   ValueRollback open(Ger00400::boOpen, true);
template <typename T>
class [[nodiscard]] ValueRollback {
 public:
  // The type is the variable's: `ValueRollback(handler, nullptr)` needs no cast.
  ValueRollback(T& variable, std::type_identity_t<T> value)
      : m_variable(variable), m_saved(std::move(variable)) {
    m_variable = std::move(value);
  }
  ~ValueRollback() { m_variable = std::move(m_saved); }
  ValueRollback(const ValueRollback&) = delete;
  ValueRollback& operator=(const ValueRollback&) = delete;

 private:
  T& m_variable;
  T m_saved;
};
