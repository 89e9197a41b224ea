// The register's message table as its design holds it: lookups by key without regard to case,
// titled rows, the code-list rows and the texts with a place-holder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "module/shell/frm_imposto.h"
#include "register_form_fixture.h"

namespace ger::module::test {

namespace {

// Creating the form loads both designs and binds every member; it connects only when shown.
class MessageTableTest : public RegisterFormTest {
 protected:
  void SetUp() override {
    RegisterFormTest::SetUp();
    form = std::make_unique<TfrmImposto>(nullptr);
  }
  void TearDown() override {
    form.reset();
    RegisterFormTest::TearDown();
  }
  std::unique_ptr<TfrmImposto> form;
};

TEST_F(MessageTableTest, KeysMatchWithoutRegardToCase) {
  const struct {
    const char* key;
    const char* text;
  } cases[] = {
      {"TpOper_Inf", "Tipo de Operação deve ser informado."},
      {"tpoper_inf", "Tipo de Operação deve ser informado."},
      {"TPOPER_INF", "Tipo de Operação deve ser informado."},
      {"Data_Ini", "Data inicial deve ser informada."},
      {"Conf_Exclu_Base", "Confirma exclusão?"},
      {"TpInfo_inf", "Selecione o Tipo de Informação para os Dados Adicionais."},
      {"Base_inf", "Base Legal deve ser informada."},
      {"Imposto", "Imposto|Não há imposto cadastrado."},
      {"Encargo", "Encargo|Não há encargo cadastrado."},
      {"40", "40 - Isenta  "},
      {"2", "2 - Oper. s/ Créd. Imp. - Isentas ou não Trib."},
      {"P", "Padrão do Imposto"},
      {"NaoExiste", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(form->msgPadrao->Msg(c.key), c.text);
  }
}

TEST_F(MessageTableTest, PlaceHoldersTakeTheCallersValue) {
  EXPECT_EQ(form->msgPadrao->Format("Exclua_Range", {"RF0001, RF0004"}),
            "O imposto possui cadastro utilizando range por embalagem na(s) seguinte(s) "
            "regra(s): (RF0001, RF0004)");
  EXPECT_EQ(form->msgPadrao->Format("Atualiza_Nfe", {"80 - DIFAL"}),
            "Os outros impostos do grupo 80 - DIFAL também serão atualizados com as mesmas "
            "parametrizações para os campos \"Orgão Arrecadador\", \"Imposto Recuperável\" e "
            "\"Data de Apuração do Imposto\".");
}

TEST_F(MessageTableTest, StandardTextsComeFromTheBase) {
  EXPECT_EQ(form->msgMensagensPadroes->Msg("excl"), "Confirma a exclusão do registro?");
  EXPECT_EQ(form->msgMensagensPadroes->Msg("Canc"), "Confirma o cancelamento das alterações?");
}

}  // namespace

}  // namespace ger::module::test
