#include "base/exceptions.h"

// Out-of-line destructors anchor each class's virtual table in one object file.
Exception::~Exception() = default;
EAbort::~EAbort() = default;
EDatabaseError::~EDatabaseError() = default;
EConvertError::~EConvertError() = default;
EInvalidOperation::~EInvalidOperation() = default;
ESocketError::~ESocketError() = default;
