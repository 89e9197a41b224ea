#include "server/remote_data_module.h"

#include <functional>

#include "rpc/codec_error.h"
#include "server/fetch_methods.h"
#include "server/method_error.h"
#include "server/save_methods.h"
#include "ui/exceptions.h"

namespace ger::server {

namespace {

enum class ArgKind { Text, Flag, Changes };

const char* kindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::Text: return "um texto";
    case ArgKind::Flag: return "um booleano";
    case ArgKind::Changes: return "um delta";
  }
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
  explicit Args(const std::vector<rpc::Argument>& args) : m_args(args) {}
  const std::string& text(std::size_t i) const { return std::get<std::string>(m_args[i]); }
  const Delta& delta(std::size_t i) const { return std::get<Delta>(m_args[i]); }

 private:
  const std::vector<rpc::Argument>& m_args;
};

using Run = std::function<rpc::MethodResult(sql::Connection&, const Args&)>;

struct Method {
  const char* name;
  std::vector<ArgKind> args;
  Run run;
};

constexpr ArgKind T = ArgKind::Text;

rpc::MethodResult one(DataPacket packet) { return rpc::MethodResult::packet(std::move(packet)); }
rpc::MethodResult saved() { return rpc::MethodResult::packets({}); }

Method fetchPessoa(const char* name, const char* personType) {
  return {name, {T}, [personType](sql::Connection& db, const Args& a) {
            return one(getPessoa(db, a.text(0), personType));
          }};
}

Method savePessoa(const char* name, const char* personType) {
  return {name, {ArgKind::Changes}, [personType](sql::Connection& db, const Args& a) {
            setPessoa(db, a.delta(0), personType);
            return saved();
          }};
}

const std::vector<Method>& methods() {
  static const std::vector<Method> table = {
      {"GetImposto", {}, [](sql::Connection& db, const Args&) { return one(getImposto(db)); }},
      {"GetImposApur", {T},
       [](sql::Connection& db, const Args& a) { return one(getImposApur(db, a.text(0))); }},
      {"GetParamGeral", {}, [](sql::Connection& db, const Args&) { return one(getParamGeral(db)); }},
      // The flag and the fourth text do not change the answer.
      {"GetBaseCalc", {ArgKind::Flag, T, T, T},
       [](sql::Connection& db, const Args& a) {
         return one(getBaseCalc(db, a.text(1), a.text(2)));
       }},
      {"GetBaseCalTpOp", {T, T, T},
       [](sql::Connection& db, const Args& a) {
         return one(getBaseCalTpOp(db, a.text(0), a.text(1), a.text(2)));
       }},
      fetchPessoa("GetPessJuridica", "J"),
      fetchPessoa("GetPessFisica", "F"),
      fetchPessoa("GetPessInsJur", "I"),
      fetchPessoa("GetPessOutros", "O"),
      {"GetImposEmpre", {T},
       [](sql::Connection& db, const Args& a) { return one(getImposEmpre(db, a.text(0))); }},
      {"GetTipoAjReceber", {T, T, T},
       [](sql::Connection& db, const Args& a) {
         return one(getTipoAjuste(db, a.text(0), a.text(1), a.text(2)));
       }},
      {"GetProcEncargo", {T, T},
       [](sql::Connection& db, const Args& a) {
         return one(getProcEncargo(db, a.text(0), a.text(1)));
       }},
      {"GetVerifOutrosImpo", {T, T, T, T, T, T, T},
       [](sql::Connection& db, const Args& a) {
         return one(getVerifOutrosImpo(db, {a.text(0), a.text(1), a.text(2), a.text(3),
                                            a.text(4), a.text(5), a.text(6)}));
       }},
      {"GetVerifImpTpOp", {T, T, T, T, T, T, T, T, T},
       [](sql::Connection& db, const Args& a) {
         return one(getVerifImpTpOp(db, {a.text(0), a.text(1), a.text(2), a.text(3), a.text(4),
                                         a.text(5), a.text(6), a.text(7), a.text(8)}));
       }},
      {"GetValidaRange", {T},
       [](sql::Connection& db, const Args& a) { return one(getValidaRange(db, a.text(0))); }},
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
         setImposto(db, a.delta(0));
         return saved();
       }},
      {"SetBaseCalc", {ArgKind::Changes},
       [](sql::Connection& db, const Args& a) {
         setBaseCalc(db, a.delta(0));
         return saved();
       }},
      {"SetBaseCalTpOp", {ArgKind::Changes},
       [](sql::Connection& db, const Args& a) {
         setBaseCalTpOp(db, a.delta(0));
         return saved();
       }},
      savePessoa("SetPessJuridica", "J"),
      savePessoa("SetPessFisica", "F"),
      savePessoa("SetPessInsJur", "I"),
      savePessoa("SetPessOutros", "O"),
      {"SetImposApur", {ArgKind::Changes},
       [](sql::Connection& db, const Args& a) {
         setImposApur(db, a.delta(0));
         return saved();
       }},
      {"SetImposEmpre", {ArgKind::Changes},
       [](sql::Connection& db, const Args& a) {
         setImposEmpre(db, a.delta(0));
         return saved();
       }},
  };
  return table;
}

const Method* findMethod(const std::string& name) {
  for (const Method& m : methods()) {
    if (name == m.name) return &m;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> RemoteDataModule::methodNames() {
  std::vector<std::string> names;
  for (const Method& m : methods()) names.emplace_back(m.name);
  return names;
}

rpc::MethodResult RemoteDataModule::call(const std::string& name,
                                         const std::vector<rpc::Argument>& args) {
  const Method* method = findMethod(name);
  if (!method) {
    return rpc::MethodResult::failure("Método desconhecido: \"" + name + "\" não existe em " +
                                      kServerName + ".");
  }
  if (args.size() != method->args.size()) {
    return rpc::MethodResult::failure(
        "O método " + name + " espera " + std::to_string(method->args.size()) +
        " argumento(s), mas recebeu " + std::to_string(args.size()) + ".");
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!hasKind(args[i], method->args[i])) {
      return rpc::MethodResult::failure("O argumento " + std::to_string(i + 1) + " do método " +
                                        name + " deve ser " + kindName(method->args[i]) + ".");
    }
  }
  try {
    return method->run(m_db, Args(args));
  } catch (const MethodError& e) {
    return rpc::MethodResult::failure(e.Message());
  } catch (const EDatabaseError& e) {
    return rpc::MethodResult::failure("Erro no banco de dados ao executar " + name + ": " +
                                      e.Message());
  }
}

}  // namespace ger::server
