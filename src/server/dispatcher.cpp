#include "server/dispatcher.h"

#include "base/scope_exit.h"
#include "rpc/codec_error.h"
#include "rpc/message_codec.h"
#include "server/database_failure.h"
#include "server/key_compare.h"
#include "server/remote_data_module.h"
#include "server/server_log.h"

namespace ger::server {

namespace {

const char* const kAccessDenied =
    "Acesso negado: a chave de acesso ao servidor de aplicação está ausente ou incorreta. "
    "Verifique a configuração do cliente.";

const char* const kServerBusy = "Servidor ocupado; tente novamente.";

}  // namespace

Dispatcher::Dispatcher(sql::Connection& db, std::optional<std::string> key)
    : m_db(&db), m_key(std::move(key)) {}

Dispatcher::Dispatcher(ConnectionPool& pool, std::chrono::milliseconds wait,
                       std::optional<std::string> key)
    : m_pool(&pool), m_wait(wait), m_key(std::move(key)) {}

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

rpc::Reply Dispatcher::handle(const rpc::Request& request) { return *answer(request, nullptr); }

std::optional<rpc::Reply> Dispatcher::answer(const rpc::Request& request, std::string* streamed) {
  rpc::Reply reply;
  reply.id = request.id;
  if (auto refused = refusal(request)) {
    reply.result = std::move(*refused);
    return reply;
  }
  m_accepted = true;
  try {
    // The connection is held while the method runs, and given back before the reply is sent.
    std::optional<ConnectionPool::Lease> lease =
        m_pool ? m_pool->acquire(m_wait) : std::nullopt;
    if (m_pool && !lease) {
      logLine("pedido " + request.method + " recusado: as " + std::to_string(m_pool->size()) +
              " conexões com o banco de dados continuaram ocupadas (--db-connections)");
      reply.result = rpc::MethodResult::failure(kServerBusy);
      return reply;
    }
    RemoteDataModule module(lease ? **lease : *m_db);
    // A packet fetch goes straight from the database rows into its reply. When that does not
    // succeed it is answered the usual way, which words the failure.
    if (streamed && module.fetchReplyFrame(request.id, request.method, request.args, *streamed)) {
      return std::nullopt;
    }
    reply.result = module.call(request.method, request.args, request.user.value_or(std::string()));
  } catch (const sql::DatabaseError& e) {
    // A new database connection could not be opened.
    reply.result = rpc::MethodResult::failure(databaseFailureMessage(request.method, e));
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
  const ScopeExit releaseRequest([this] {
    if (m_request.args.capacity() > kKeptArguments) {
      std::vector<rpc::Argument>().swap(m_request.args);
    } else {
      m_request.args.clear();
    }
    for (std::string* text : {&m_request.server, &m_request.method}) {
      if (text->capacity() > kKeptText) std::string().swap(*text);
    }
    if (m_request.key && m_request.key->capacity() > kKeptText) m_request.key.reset();
  });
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
    std::optional<rpc::Reply> answered = answer(m_request, &frame);
    if (!answered) return;
    reply = std::move(*answered);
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
