#pragma once
// The platform's exception hierarchy. Handlers raise these; TApplication::HandleException shows
// every one of them except EAbort, which ends the current user action silently.

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  ~Exception() override;
  std::string Message() const { return what(); }
};

// Ends the current action without a message (`Abort()`).
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
  ~EAbort() override;
};

// Data-set and database failures (a field that does not exist, a post refused, a query error).
class EDatabaseError : public Exception {
 public:
  using Exception::Exception;
  ~EDatabaseError() override;
};

// A text that cannot be read as the value asked for (a number, a date).
class EConvertError : public Exception {
 public:
  using Exception::Exception;
  ~EConvertError() override;
};

// An operation asked of a control or component that cannot carry it out (focusing a hidden
// control, an item index out of range, a name that is not a control).
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
  ~EInvalidOperation() override;
};

// A failure of the connection to the application server, or an error the server reported.
class ESocketError : public Exception {
 public:
  using Exception::Exception;
  ~ESocketError() override;
};

[[noreturn]] inline void Abort() { throw EAbort(); }
