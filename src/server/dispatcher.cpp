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

std::optional<rpc::MethodResult> Dispatcher::refusal(const rpc::Request& request) const {
  if (m_key && !(request.key && keysEqual(*m_key, *request.key))) {
    return rpc::MethodResult::failure(kAccessDenied);
  }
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
  rpc::Reply reply;
  try {
    const rpc::Request request = rpc::decodeRequest(body);
    // A packet fetch goes straight from the database rows into its reply. When that does not
    // succeed it is answered the usual way, which words the failure.
    if (!refusal(request)) {
      if (auto frame = m_module.fetchReplyFrame(request.id, request.method, request.args)) {
        return std::move(*frame);
      }
    }
    reply = handle(request);
  } catch (const rpc::DecodeError& e) {
    reply.id = e.id();
    reply.result = rpc::MethodResult::failure(e.Message());
  }
  try {
    return rpc::encodeReplyFrame(reply);
  } catch (const rpc::EncodeError& e) {
    // The answer could not be written (too large, or a stored value without a wire form).
    return rpc::encodeReplyFrame(
        {reply.id, rpc::MethodResult::failure("A resposta não pôde ser enviada: " + e.Message())});
  }
}

std::string Dispatcher::badLengthReplyFrame() {
  return rpc::encodeReplyFrame(
      {std::nullopt,
       rpc::MethodResult::failure("Mensagem recusada: o tamanho declarado deve estar entre 1 byte "
                                  "e 16 MiB. A conexão será encerrada.")});
}

}  // namespace ger::server
