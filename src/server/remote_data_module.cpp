/*
 * Maps each method name to its argument kinds and its code through one static table, and runs it
 * over the module's connection. call() finds the entry, checks the arguments and the user name,
 * then queries the entry's packet definition or runs its handler, turning method and database
 * errors into failure results. fetchReplyFrame() is a shorter path for the packet fetches alone;
 * on false the caller is expected to go through call(), which words the failure. Handlers read
 * their arguments by index without further checks, so refuseArguments() has to pass before an Args
 * is used.
 */
#include "server/remote_data_module.h"

#include <functional>
#include <optional>

#include "base/exceptions.h"
#include "rpc/codec_error.h"
#include "server/database_failure.h"
#include "server/fetch_methods.h"
#include "server/change_history.h"
#include "server/history_fetch.h"
#include "server/method_error.h"
#include "server/report_fetch.h"
#include "server/save_methods.h"
#include "sql/check/consistency_check.h"

namespace ger::server {

namespace {

// Each kind stands for one alternative of rpc::Argument. A new kind needs a case in both
// kindName() and hasKind().
enum class ArgKind { Text, Flag, Changes };

const char* kindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::Text: return "um texto";
    case ArgKind::Flag: return "um booleano";
    case ArgKind::Changes: return "um delta";
  }
  // Reached only by a value outside the enumeration; the switch has no default so that compilers
  // can warn about a kind left out.
  return "";
}

bool hasKind(const rpc::Argument& arg, ArgKind kind) {
  switch (kind) {
    case ArgKind::Text: return std::holds_alternative<std::string>(arg);
    case ArgKind::Flag: return std::holds_alternative<bool>(arg);
    case ArgKind::Changes: return std::holds_alternative<Delta>(arg);
  }
  return false;
}

// The arguments of one call, already checked against the method's kinds.
class Args {
 public:
  // Keeps references only: the argument list and the user name must outlive this object.
  Args(const std::vector<rpc::Argument>& args, const std::string& user)
      : m_args(args), m_user(user) {}
  // The index is not checked here, and std::get throws when the argument is of another kind. A
  // table entry must therefore declare a kind for every index its lambda reads.
  const std::string& text(std::size_t i) const { return std::get<std::string>(m_args[i]); }
  const Delta& delta(std::size_t i) const { return std::get<Delta>(m_args[i]); }
  // The name of the user the request came from, recorded with the changes it saves.
  const std::string& user() const { return m_user; }

 private:
  const std::vector<rpc::Argument>& m_args;
  const std::string& m_user;
};

using Run = std::function<rpc::MethodResult(sql::Connection&, const Args&)>;
// The definition of a packet fetch from the call's arguments.
using Fetch = std::function<PacketFetch(const Args&)>;

// A method runs either `run`, or the packet fetch `fetch` (answered as one packet).
struct Method {
  const char* name;
  std::vector<ArgKind> args;
  // Null in the entries made by fetchMethod(), so `fetch` has to be tested before this is called.
  Run run;
  Fetch fetch = nullptr;
};

Method fetchMethod(const char* name, std::vector<ArgKind> args, Fetch fetch) {
  return {name, std::move(args), nullptr, std::move(fetch)};
}

constexpr ArgKind T = ArgKind::Text;

rpc::MethodResult one(DataPacket packet) { return rpc::MethodResult::packet(std::move(packet)); }
// A save that succeeds answers with an empty list of packets; a refused one leaves by exception
// instead.
rpc::MethodResult saved() { return rpc::MethodResult::packets({}); }

// The lambda keeps the pointer, not a copy of the text, and lives as long as the table, so
// `personType` must be a string literal or otherwise last for the whole program.
Method fetchPessoa(const char* name, const char* personType) {
  return fetchMethod(name, {T},
                     [personType](const Args& a) { return pessoaFetch(a.text(0), personType); });
}

// The same lifetime rule holds for `personType` here. setPessoa() compares it with every row of
// the delta and refuses rows of another type.
Method savePessoa(const char* name, const char* personType) {
  return {name, {ArgKind::Changes}, [personType](sql::Connection& db, const Args& a) {
            setPessoa(db, a.delta(0), personType, a.user());
            return saved();
          }};
}

// Built on the first call, which C++ makes safe between threads, and constant afterwards, so the
// pointers findMethod() gives out stay valid. The order of the entries is the order methodNames()
// answers. The kinds listed for an entry are what refuseArguments() enforces, so they must change
// together with the indexes its lambda uses.
const std::vector<Method>& methods() {
  static const std::vector<Method> table = {
      fetchMethod("GetImposto", {}, [](const Args&) { return impostoFetch(); }),
      fetchMethod("GetImposApur", {T}, [](const Args& a) { return imposApurFetch(a.text(0)); }),
      fetchMethod("GetParamGeral", {}, [](const Args&) { return paramGeralFetch(); }),
      // The flag and the fourth text do not change the answer.
      fetchMethod("GetBaseCalc", {ArgKind::Flag, T, T, T},
                  [](const Args& a) { return baseCalcFetch(a.text(1), a.text(2)); }),
      fetchMethod("GetBaseCalTpOp", {T, T, T},
                  [](const Args& a) { return baseCalTpOpFetch(a.text(0), a.text(1), a.text(2)); }),
      fetchPessoa("GetPessJuridica", "J"),
      fetchPessoa("GetPessFisica", "F"),
      fetchPessoa("GetPessInsJur", "I"),
      fetchPessoa("GetPessOutros", "O"),
      fetchMethod("GetImposEmpre", {T}, [](const Args& a) { return imposEmpreFetch(a.text(0)); }),
      fetchMethod("GetTipoAjReceber", {T, T, T},
                  [](const Args& a) { return tipoAjusteFetch(a.text(0), a.text(1), a.text(2)); }),
      fetchMethod("GetProcEncargo", {T, T},
                  [](const Args& a) { return procEncargoFetch(a.text(0), a.text(1)); }),
      {"GetVerifOutrosImpo", {T, T, T, T, T, T, T},
       [](sql::Connection& db, const Args& a) {
         // The texts are passed on by position and all have the same type, so the compiler would
         // not notice two of them swapped.
         return one(getVerifOutrosImpo(db, {a.text(0), a.text(1), a.text(2), a.text(3),
                                            a.text(4), a.text(5), a.text(6)}));
       }},
      {"GetVerifImpTpOp", {T, T, T, T, T, T, T, T, T},
       [](sql::Connection& db, const Args& a) {
         // Nine texts by position again; the list of kinds above must stay as long as this one.
         return one(getVerifImpTpOp(db, {a.text(0), a.text(1), a.text(2), a.text(3), a.text(4),
                                         a.text(5), a.text(6), a.text(7), a.text(8)}));
       }},
      fetchMethod("GetValidaRange", {T}, [](const Args& a) { return validaRangeFetch(a.text(0)); }),
      {"PrxBaseCalc", {T},
       [](sql::Connection& db, const Args& a) {
         return rpc::MethodResult::text(prxBaseCalc(db, a.text(0)));
       }},
      {"GetProxCdBaCalTpOp", {T},
       [](sql::Connection& db, const Args& a) {
         return rpc::MethodResult::text(getProxCdBaCalTpOp(db, a.text(0)));
       }},
      {"SetImposto", {ArgKind::Changes},
       [](sql::Connection& db, const Args& a) {
         setImposto(db, a.delta(0), a.user());
         return saved();
       }},
      {"SetBaseCalc", {ArgKind::Changes},
       [](sql::Connection& db, const Args& a) {
         setBaseCalc(db, a.delta(0), a.user());
         return saved();
       }},
      {"SetBaseCalTpOp", {ArgKind::Changes},
       [](sql::Connection& db, const Args& a) {
         setBaseCalTpOp(db, a.delta(0), a.user());
         return saved();
       }},
      savePessoa("SetPessJuridica", "J"),
      savePessoa("SetPessFisica", "F"),
      savePessoa("SetPessInsJur", "I"),
      savePessoa("SetPessOutros", "O"),
      {"SetImposApur", {ArgKind::Changes},
       [](sql::Connection& db, const Args& a) {
         setImposApur(db, a.delta(0), a.user());
         return saved();
       }},
      {"SetImposEmpre", {ArgKind::Changes},
       [](sql::Connection& db, const Args& a) {
         setImposEmpre(db, a.delta(0), a.user());
         return saved();
       }},
      {"GetConsistencia", {},
       [](sql::Connection& db, const Args&) {
         return one(check::findingsPacket(check::checkConsistency(db)));
       }},
      fetchMethod("GetHistorico", {T}, [](const Args& a) { return historicoFetch(a.text(0)); }),
      {"GetRelImposto", {T, T, T, T},
       [](sql::Connection& db, const Args& a) {
         // Answers several packets in a fixed order: taxes, person-type accounts, calculation
         // base.
         return rpc::MethodResult::packets(
             getRelImposto(db, {a.text(0), a.text(1), a.text(2), a.text(3)}));
       }},
  };
  return table;
}

// Compares the names exactly, case included, and gives null for an unknown one.
const Method* findMethod(const std::string& name) {
  for (const Method& m : methods()) {
    if (name == m.name) return &m;
  }
  return nullptr;
}

// The failure of a call whose arguments do not fit the method, if they do not.
std::optional<rpc::MethodResult> refuseArguments(const Method& method,
                                                 const std::vector<rpc::Argument>& args) {
  // The count is compared first because the loop below indexes the method's kinds with the
  // positions of the arguments.
  if (args.size() != method.args.size()) {
    return rpc::MethodResult::failure(
        "O método " + std::string(method.name) + " espera " +
        std::to_string(method.args.size()) + " argumento(s), mas recebeu " +
        std::to_string(args.size()) + ".");
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!hasKind(args[i], method.args[i])) {
      // Positions are told from 1: a wrong args[0] is reported as "argumento 1".
      return rpc::MethodResult::failure("O argumento " + std::to_string(i + 1) + " do método " +
                                        method.name + " deve ser " + kindName(method.args[i]) +
                                        ".");
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> RemoteDataModule::methodNames() {
  std::vector<std::string> names;
  for (const Method& m : methods()) names.emplace_back(m.name);
  return names;
}

rpc::MethodResult RemoteDataModule::call(const std::string& name,
                                         const std::vector<rpc::Argument>& args,
                                         const std::string& user) {
  const Method* method = findMethod(name);
  if (!method) {
    return rpc::MethodResult::failure("Método desconhecido: \"" + name + "\" não existe em " +
                                      kServerName + ".");
  }
  // Nothing has reached the database yet: the name, the arguments and the user are all checked
  // before the first statement.
  if (auto refused = refuseArguments(*method, args)) return *refused;
  // The limit applies to every method, fetches included, although only the saves are given the
  // name.
  if (sql::utf8Length(user) > kMaxUserName) {
    return rpc::MethodResult::failure("O nome do usuário (\"user\") tem mais de " +
                                      std::to_string(kMaxUserName) +
                                      " caracteres; informe um nome mais curto na configuração.");
  }
  try {
    const Args a(args, user);
    // The lambda can run more than once, so it keeps nothing between attempts: the fetch
    // definition is built anew from the arguments each time.
    return retryTransient([&] {
      // An entry with a fetch has an empty `run`, and calling an empty std::function throws, so
      // this test must come first.
      if (method->fetch) return one(queryPacket(m_db, method->fetch(a)));
      return method->run(m_db, a);
    });
  } catch (const MethodError& e) {
    // The text of a MethodError goes to the client as it stands, while the database errors below
    // are worded with the name of the method. Exceptions of other types are not caught here.
    return rpc::MethodResult::failure(e.Message());
  } catch (const sql::DatabaseError& e) {
    return rpc::MethodResult::failure(databaseFailureMessage(name, e));
  } catch (const EDatabaseError& e) {
    // The server's own words about the data (a stored value it cannot read, ...).
    return rpc::MethodResult::failure("Erro no banco de dados ao executar " + name + ": " +
                                      e.Message());
  }
}

// Wraps the overload below for callers that have no buffer to reuse.
std::optional<std::string> RemoteDataModule::fetchReplyFrame(
    const std::optional<std::int64_t>& id, const std::string& name,
    const std::vector<rpc::Argument>& args) {
  std::string frame;
  if (!fetchReplyFrame(id, name, args, frame)) return std::nullopt;
  return frame;
}

bool RemoteDataModule::fetchReplyFrame(const std::optional<std::int64_t>& id,
                                       const std::string& name,
                                       const std::vector<rpc::Argument>& args,
                                       std::string& frame) {
  // Cleared before the checks, so that the early return also leaves the frame empty.
  frame.clear();
  const Method* method = findMethod(name);
  // The refusal's text is dropped here; call() makes the same check and gives it to the client.
  // Methods without a fetch definition, such as the saves, stop here too, before any statement is
  // run.
  if (!method || !method->fetch || refuseArguments(*method, args)) return false;
  try {
    // Args keeps a reference to the user name, so it needs a string that outlives it.
    const std::string fetchesRecordNoUser;
    // There is no retry on this path: a transient database error ends in false like any other, and
    // the retry happens in call().
    queryPacketReplyFrame(m_db, method->fetch(Args(args, fetchesRecordNoUser)), id, frame);
    return true;
  } catch (const std::exception&) {
    // The partial reply is dropped; call() runs the fetch again and words the failure.
    frame.clear();
    return false;
  }
}

}  // namespace ger::server
