#include "server/dispatcher.h"

#include "rpc/codec_error.h"
#include "rpc/message_codec.h"
#include "server/key_compare.h"

namespace ger::server {

namespace {

const char* const kAccessDenied =
    "Acesso negado: a chave de acesso ao servidor de aplicação está ausente ou incorreta. "
    "Verifique a configuração do cliente.";

}  // namespace

Dispatcher::Dispatcher(sql::Connection& db, std::optional<std::string> key)
    : m_module(db), m_key(std::move(key)) {}

bool Dispatcher::keyAccepted(const std::optional<std::string>& key) const {
  return !m_key || (key && keysEqual(*m_key, *key));
}

std::optional<rpc::MethodResult> Dispatcher::refusal(const rpc::Request& request) const {
  if (!keyAccepted(request.key)) return rpc::MethodResult::failure(kAccessDenied);
  if (request.server != RemoteDataModule::kServerName) {
    return rpc::MethodResult::failure(
        "Servidor desconhecido: \"" + request.server + "\". Este servidor de aplicação atende " +
        RemoteDataModule::kServerName + ".");
  }
  return std::nullopt;
}

rpc::Reply Dispatcher::handle(const rpc::Request& request) {
  rpc::Reply reply;
  reply.id = request.id;
  if (auto refused = refusal(request)) {
    reply.result = std::move(*refused);
    return reply;
  }
  try {
    reply.result = m_module.call(request.method, request.args);
  } catch (const std::exception& e) {
    reply.result = rpc::MethodResult::failure("Erro interno do servidor de aplicação ao executar " +
                                              request.method + ": " + e.what());
  }
  return reply;
}

std::string Dispatcher::handleFrame(std::string_view body) {
  std::string frame;
  handleFrame(body, frame);
  return frame;
}

void Dispatcher::handleFrame(std::string_view body, std::string& frame) {
  // The arguments, and texts grown large, go when the request is answered, so that a session
  // does not hold a large request while it waits for the next one.
  struct ReleaseRequest {
    rpc::Request& request;
    ~ReleaseRequest() {
      if (request.args.capacity() > kKeptArguments) {
        std::vector<rpc::Argument>().swap(request.args);
      } else {
        request.args.clear();
      }
      for (std::string* text : {&request.server, &request.method}) {
        if (text->capacity() > kKeptText) std::string().swap(*text);
      }
      if (request.key && request.key->capacity() > kKeptText) request.key.reset();
    }
  } release{m_request};
  rpc::Reply reply;
  try {
    // A request without the key costs no more than a scan of its top level: it is refused
    // before anything nested in it is decoded.
    if (m_key) {
      const std::optional<rpc::RequestEnvelope> envelope = rpc::scanRequestEnvelope(body);
      if (envelope && !keyAccepted(envelope->key)) {
        rpc::encodeReplyFrame({envelope->id, rpc::MethodResult::failure(kAccessDenied)}, frame);
        return;
      }
    }
    rpc::decodeRequest(body, m_request);
    // A packet fetch goes straight from the database rows into its reply. When that does not
    // succeed it is answered the usual way, which words the failure.
    if (!refusal(m_request) &&
        m_module.fetchReplyFrame(m_request.id, m_request.method, m_request.args, frame)) {
      return;
    }
    reply = handle(m_request);
  } catch (const rpc::DecodeError& e) {
    reply.id = e.id();
    reply.result = rpc::MethodResult::failure(e.Message());
  }
  try {
    rpc::encodeReplyFrame(reply, frame);
  } catch (const rpc::EncodeError& e) {
    // The answer could not be written (too large, or a stored value without a wire form).
    rpc::encodeReplyFrame(
        {reply.id, rpc::MethodResult::failure("A resposta não pôde ser enviada: " + e.Message())},
        frame);
  }
}

std::string Dispatcher::badLengthReplyFrame() {
  return rpc::encodeReplyFrame(
      {std::nullopt,
       rpc::MethodResult::failure("Mensagem recusada: o tamanho declarado deve estar entre 1 byte "
                                  "e 16 MiB. A conexão será encerrada.")});
}

}  // namespace ger::server
