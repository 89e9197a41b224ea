#include "rpc/codec_error.h"

namespace ger::rpc {

// Out-of-line destructors anchor the vtables in this library.
DecodeError::~DecodeError() = default;
EncodeError::~EncodeError() = default;

}  // namespace ger::rpc
