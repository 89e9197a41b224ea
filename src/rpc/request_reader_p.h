#pragma once
// Fast reader of requests: the JSON text is parsed in place as a stream of events that fill the
// request directly, without a document tree in between. Private to impostos_rpc.
//
// It accepts the usual shape of a request (each member once, no members beyond those of the
// protocol, arguments that are texts or flags). It returns false for anything else, deltas and
// invalid input included, and the caller then reads the text with the document decoder, which
// reads every valid request and words the exact error.

#include <string_view>

#include "rpc/message.h"

namespace ger::rpc::detail {

// True with `request` filled when `json` is a well-formed request of the usual shape. The
// request's strings and argument list are reused; its content is unspecified on false.
bool streamRequest(std::string_view json, Request& request);

// The document decoder of requests (message_codec.cpp): it reads every valid request and words
// the error of every invalid one. Whatever the stream accepts, it reads alike.
Request decodeRequestDocument(std::string_view json);

}  // namespace ger::rpc::detail
