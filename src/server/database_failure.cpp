/*
 * Decides whether a failed transaction is run again and, when it is not, which message the user
 * gets. retryTransient repeats the attempt and lets the final error out; databaseFailureMessage
 * then suits the caller that catches that error. Both put the database's own text in the log as a
 * single line.
 */
#include "server/database_failure.h"

#include <chrono>
#include <random>
#include <thread>

#include "server/server_log.h"

namespace ger::server {

namespace {

// A pause of 10 to 50 ms per attempt made, drawn at random so that two transactions that
// collided do not collide again in step.
void pauseBeforeAttempt(int attemptsMade) {
  // One generator per thread, so that threads share no random state and need no lock.
  thread_local std::minstd_rand random{std::random_device{}()};
  std::uniform_int_distribution<int> ms(10, 50);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms(random) * attemptsMade));
}

// Line breaks and tabs become blanks, which keeps one failure on one log line.
std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return text;
}

}  // namespace

// `attempt` is called again from its beginning, so it has to open its own transaction and rely on
// nothing a failed run left behind. Errors other than sql::DatabaseError pass straight through.
rpc::MethodResult retryTransient(const std::function<rpc::MethodResult()>& attempt) {
  for (int made = 1;; ++made) {
    try {
      return attempt();
    } catch (const sql::DatabaseError& e) {
      // With three attempts, the pauses are 10 to 50 ms after the first and 20 to 100 ms after the
      // second; a third failure is thrown without a pause.
      if (!e.transient() || made >= kTransactionAttempts) throw;
      logLine("transação desfeita pelo banco de dados (tentativa " + std::to_string(made) +
              " de " + std::to_string(kTransactionAttempts) + "); repetindo: " + oneLine(e.what()));
      pauseBeforeAttempt(made);
    }
  }
}

std::string databaseFailureMessage(const std::string& method, const sql::DatabaseError& error) {
  logLine(method + ": erro do banco de dados: " + oneLine(error.what()));
  const std::string attempts = std::to_string(kTransactionAttempts);
  switch (error.failure()) {
    case sql::DatabaseFailure::DuplicateKey:
      return "Já existe um registro com esta chave. Nenhuma alteração foi gravada.";
    case sql::DatabaseFailure::Deadlock:
    case sql::DatabaseFailure::SerializationFailure:
      return "A gravação coincidiu com a de outro usuário e não pôde ser concluída em " +
             attempts + " tentativas. Nenhuma alteração foi gravada; tente novamente.";
    case sql::DatabaseFailure::Busy:
      return "O banco de dados está ocupado com a gravação de outro usuário. Nenhuma alteração "
             "foi gravada; tente novamente em instantes.";
    case sql::DatabaseFailure::Unavailable:
      return "O banco de dados não está acessível no momento. Tente novamente; se persistir, "
             "avise o responsável pelo servidor de aplicação.";
    case sql::DatabaseFailure::Other:
      break;
  }
  return "Erro no banco de dados ao executar " + method +
         ". Nenhuma alteração foi gravada; o registro do servidor de aplicação traz os detalhes.";
}

}  // namespace ger::server
