#pragma once
// TfrmImposto: the tax register. Declared once here; its methods live in the folder of the
// subsystem that owns them (shell/ lifecycle and server calls, register/ commands, record
// events, pages and the current-tax display, rules/ field rules, and so on).

#include <memory>
#include <string>
#include <vector>

#include "frm/frm_padrao.h"
#include "module/shell/frm_imposto_components.h"
#include "rpc/message.h"
#include "ui/custom_grid.h"

class TClientDataSet;
class TColumn;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBRadioGroup;
class TDataSource;
class TField;
class TTabSheet;

namespace ger::module {

struct AccountRow;
struct AdjustmentType;
struct GuideType;
struct ListFieldGroup;
struct TaxReference;
class PageDispatch;
struct ValidationTarget;

class TfrmImposto : public TfrmPadrao {
 public:
  COMPONENT_CLASS(TfrmImposto, TfrmPadrao)
  // Loads the base design and the register's, binds every component and the handlers.
  explicit TfrmImposto(TComponent* owner);
  ~TfrmImposto() override;

  // One typed member per component of the register's own design, bound by name on creation.
#define FRM_IMPOSTO_MEMBER(Class, Name) Class* Name = nullptr;
  FRM_IMPOSTO_COMPONENTS(FRM_IMPOSTO_MEMBER)
#undef FRM_IMPOSTO_MEMBER

  // --- lifecycle (shell/) ---
  void FormCreate(TObject* Sender) override;
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) override;
  void netImpostoBeforeConnect(TObject* Sender);

  // --- server calls (shell/) ---
  // Calls a fetch method, checks its result and loads the packet into dataSet.
  void Fetch(TClientDataSet& dataSet, const std::string& method,
             const std::vector<ger::rpc::Argument>& args = {});
  // The same with the data set's controls disabled around the load.
  void FetchQuiet(TClientDataSet& dataSet, const std::string& method,
                  const std::vector<ger::rpc::Argument>& args = {});
  // After post and after delete of a saved list: sends the delta when there are pending
  // changes, checks the result, merges, tells the local cache; on failure cancels the
  // pending changes and lets the error go on.
  void SaveChanges(TClientDataSet& dataSet, const std::string& method, const std::string& table);
  // The current tax's code.
  std::string CodigoImposto() const;

  // --- message table (shell/) ---
  // Shows the row of key as an error and ends the action.
  [[noreturn]] void Erro(const std::string& key);
  // A Yes/No confirmation of the row of key (msgPadrao, or the base's standard texts).
  bool Confirma(const std::string& key);
  bool ConfirmaPadrao(const std::string& key);
  // An information dialog with the row's "%s" filled.
  void Informa(const std::string& key, const std::string& value);

  // --- pages and command states (register/) ---
  void dtsPadraoStateChange(TObject* Sender) override;
  void ControlaBotoes(TDataSource* Source);
  // The four person-type sub-pages and their menu entries: usable only while the tax record is
  // in browse (or closed), so that rows are added only for saved taxes, and each closed while
  // another kind's row is being edited.
  void HabilitaPaginasPessoa();
  // The navigator moves through the taxes only while neither the tax nor any of its lists is
  // being edited or inserted, and never on the company page.
  bool NavegadorLivre() const override;
  void pgcPadraoChange(TObject* Sender) override;
  // The tax list is empty: only Incluir stays usable and the pages close.
  void ComandosListaVazia();
  // Whether the assessment page may open for the current tax.
  bool ImposApurLivre() const;
  // Re-runs qryVerifImpoApur for the current tax.
  void VerificaImpoApur();
  // Whether the calculation base by operation type is the sub-page shown.
  bool VisaoTpOp() const;
  // Makes a page of a page control active without its change event.
  void MostraPagina(TTabSheet* page);
  // The record page's controls that follow the stored values when the page is shown.
  void RefreshFormulario();
  // The code of the item a list (through the coded-field table) or a radio group (its values)
  // shows for the current tax, empty when none shows. It is taken from the stored value, so it
  // is right also while the data set's controls are disabled (the refetch after a save), when
  // the controls still show the previous record.
  std::string CodigoMostrado(const TDBComboBox* list) const;
  std::string CodigoMostrado(const TDBRadioGroup* group) const;
  // The code edit and its label: usable only for a new tax (or a closed list), since the code
  // of a stored tax never changes.
  void HabilitaCodigo();
  // Position of the municipal taxation-code panel and the selection of its list.
  void LayoutMunicipal();
  // The "Utiliza Município" boxes (with boCheck off meanwhile, so that showing a tax writes
  // nothing), the interstate-difference group and the layout, all from the current tax.
  void MostraMunicipioDifal();

  // --- record commands and events (register/) ---
  // Which page's handler each record command runs (register/page_dispatch.h).
  PageDispatch& Paginas() const { return *m_paginas; }
  void sbtIncluirClick(TObject* Sender) override;
  void sbtAlterarClick(TObject* Sender) override;
  void sbtExcluirClick(TObject* Sender) override;
  void sbtProcurarClick(TObject* Sender) override;
  void sbtConfirmarClick(TObject* Sender) override;
  void sbtCancelarClick(TObject* Sender) override;
  void sbtVerificarClick(TObject* Sender) override;
  void sbtImprimirClick(TObject* Sender) override;
  // The checks of Confirmar on the tax record, in their two passes, then the post.
  void ConfirmaImposto(TObject* Sender);
  // The calculation-base grids are usable exactly when the list has rows.
  void HabilitaGradesBaseCalc();
  // Selects the grid's column of a field (by code: no editor opens).
  void SelecionaColuna(TDBGrid* grid, const std::string& field);
  void cdsImpostoNewRecord(TDataSet* DataSet);
  void cdsImpostoBeforePost(TDataSet* DataSet);
  void cdsImpostoAfterPost(TDataSet* DataSet);
  void cdsImpostoAfterDelete(TDataSet* DataSet);
  void cdsImpostoAfterCancel(TDataSet* DataSet);
  void cdsImpostoAfterScroll(TDataSet* DataSet);

  // --- field rules (rules/) ---
  void BindCodedFields();
  void Vd_Imposto(bool Required);
  void Vd_Nome(bool Required);
  void Vd_Sigla(bool Required);
  void Vd_Orgao(bool Required);
  void Vd_Tratamento(bool Required);
  void Vd_Descontar();
  void Vd_TipodeAjuste(bool Required);
  void Vd_TpAjPagar(bool Required);
  void Vd_Tipo(bool Required);
  void Vd_ImposTrib();
  void Vd_CargaTrib();
  void Vd_LucroPre();
  void Vd_ImpoRegimeNormal();
  void Vd_ImpoRet();
  void Vd_UtProImp();
  void Vd_TpCtPagar(bool Required);
  void Vd_TpBaixaPag(bool Required);
  void Vd_Check_GerContPrevImp();
  void Vd_DiaParaVencimento();
  // Emptied lists of the additional data and the interstate difference of a new tax.
  void LimpaListasDifal();
  // What the discount target enables: the receivable adjustment type (only where
  // receivableAllowed), the payable one and the tax-value lookup.
  void HabilitaPorDescontarEm(const std::string& descontarEm, bool receivableAllowed);
  // The tax-value lookup (its label, edit and button).
  void HabilitaValorImposto(bool enabled);
  // What the treatment shows: the discount target and the receivable adjustment unless the tax
  // is added to the document, the added-on-entry box only then.
  void MostraPorTratamento(const std::string& tratamento);

  // --- option flags (rules/option_flags.cpp) ---
  // A box whose own rule is to write its flag: "S" checked, "N" unchecked, while editing.
  void GravaFlag(TDBCheckBox* box);
  void dckIDUTVLRQTClick(TObject* Sender);
  void dckIDUTVRMENSBCClick(TObject* Sender);
  void dckUtiVrPautaFiscClick(TObject* Sender);
  void chbOrigemClick(TObject* Sender);
  void chbDestinoClick(TObject* Sender);
  void drgIDPRODNOTAChange(TObject* Sender);
  void rbtMensDiaChange(TObject* Sender);
  void dbcFormApurImpChange(TObject* Sender);
  void cdsImpostoIDUTALIQTPOPERChange(TField* Sender);
  // The key filter of the value edits: digits, one decimal comma, 9 integers and 2 decimals.
  void FiltraValor(TDBEdit* edit, char& Key);

  // --- related taxes (rules/related_taxes.cpp) ---
  // Looks the reference's typed code up and shows the tax's name; an empty code passes.
  void ValidaReferencia(const TaxReference& ref);
  void dbeCdImpoSTribExit(TObject* Sender);

  // --- payment guide and adjustment types (rules/payment_guide.cpp) ---
  // The payable type or the settlement type of the guide: typed code looked up.
  void ValidaTipoGuia(const GuideType& type, bool Required);
  void dbeDiasVencKeyPress(TObject* Sender, char& Key);

  // --- interstate difference and additional data (rules/difal_additional_data.cpp) ---
  // A radio button of a list field's group (the two groups of destination states, the
  // operation types of the additional data) was checked.
  void MarcaOpcaoLista(const ListFieldGroup& group, TRadioButton* clicked);
  // The group's list button: the keys chosen in the multi-pick dialog.
  void EscolheLista(const ListFieldGroup& group);
  void dckIDGERVRDADOSADICClick(TObject* Sender);
  // The working list of a group: 0 the Difal states, 1 those with the tax inside, 2 the
  // operation types of the additional data.
  std::string& ListaDeTrabalho(int group);
  // The user picks another treatment, discount target or collecting agency.
  void dbcIDTRATIMPOChange(TObject* Sender);
  void dbcDescEmChange(TObject* Sender);
  void dbcOrgaoChange(TObject* Sender);
  // The receivable adjustment type: code edit and lookup button.
  void dbeCdTpAjusteChange(TObject* Sender);
  void dbeCdTpAjusteKeyPress(TObject* Sender, char& Key);
  void btpTpAjusteBeforePesq(TObject* Sender, bool& Allow);
  void btpTpAjusteAfterPesq(TObject* Sender);
  // The receivable and the payable adjustment types: one check of a typed code and one lookup.
  void ValidaTipoAjuste(const AdjustmentType& type, bool Required);
  void ListaTiposAjuste(const AdjustmentType& type);
  void EscolheTipoAjuste(const AdjustmentType& type);
  // The failure path of every validator: brings the target's page (and the sub-page holding
  // its control) to the front with their change handling, then focuses the control when it can
  // take the focus.
  void MostraFalha(const ValidationTarget& target);
  // The same, then the message of key as an error that ends the action.
  [[noreturn]] void FalhaValidacao(const ValidationTarget& target, const std::string& key);

  // --- accounting (accounting/) ---
  void Vd_Forneced(bool Required);
  void Vd_Conta(TDBEdit* Edit, TDBEdit* NameEdit);
  void AtualizaNomes();
  void pgcContaContabilChange(TObject* Sender);
  // The exit checks of a person-type list's four account edits, before it is posted.
  void VerificaContasPessoa(TClientDataSet& dataSet);
  // The person-type list and data source shown by an accounting sub-page (nullptr on tshPadrao).
  TClientDataSet* PessoaDataSet(const TTabSheet* page) const;
  TDataSource* PessoaDataSource(const TTabSheet* page) const;
  // One account row (edit, name box, lookup button) bound to the shared account handling.
  void BindAccountRow(const AccountRow& row);
  // The beneficiary edit and its supplier lookup.
  void dbeBeneficChange(TObject* Sender);
  void dbeBeneficExit(TObject* Sender);
  void btpProcBeneBeforePesq(TObject* Sender, bool& Allow);
  void btpProcBeneAfterPesq(TObject* Sender);
  // An inscription number shown with the picture of its row's person type.
  void cdsImpostoNRINSJURFORNGetText(TField* Sender, std::string& Text, bool DisplayText);
  void qryFornecedorNRINSJURFORNGetText(TField* Sender, std::string& Text, bool DisplayText);

  // --- calculation base, assessment, company (their folders) ---
  void pgcBaseCalcChange(TObject* Sender);
  void pgcImpTpOperacChange(TObject* Sender);
  void dtsBaseCalcStateChange(TObject* Sender);
  void dtsBaseCalcTpOpStateChange(TObject* Sender);
  // Fetches cdsBaseCalc for the kind its sub-page shows (charges or other taxes).
  void BuscaBaseCalc();
  // The main pages that close while a calculation-base row is edited, with their menu entries.
  void HabilitaPaginasBaseCalc(bool listEditing);
  // The operation-type selector of the base by operation type.
  void panTpOperacEnter(TObject* Sender);
  void Vd_TipoOper(bool Required);
  // The direction code of the selector: "E" for "Entrada", "S" for "Saída".
  std::string DirecaoTpOper() const;
  // The cell checks of the other-tax grid for its selected column (also run before a post).
  void dbgImpostoColExit(TObject* Sender);
  void dtsImposApurStateChange(TObject* Sender);
  void dtsImposEmpreStateChange(TObject* Sender);

  // --- company parameters (company/) ---
  void Vd_CdEmpresa(bool Required);
  // Switches the mark field of the current row from its current text.
  void MarcaImposto(const std::string& campo, const std::string& valor);
  // Gives every row the switched value of the first row's mark, row by row.
  void MarcaColuna(const std::string& campo);
  void panEmpresaEnter(TObject* Sender);
  void medCDEmpresaChange(TObject* Sender);
  void medCDEmpresaExit(TObject* Sender);
  void btpEmpresaBeforePesq(TObject* Sender, bool& Allow);
  void btpEmpresaAfterPesq(TObject* Sender);
  void dbgImposEmpreEnter(TObject* Sender);
  void dbgImposEmpreCellClick(TColumn* Column);
  void dbgImposEmpreTitleClick(TColumn* Column);
  void dbgImposEmpreKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void dbgImposEmpreKeyPress(TObject* Sender, char& Key);
  void dbgImposEmpreColEnter(TObject* Sender);
  void dbgImposEmpreDrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol,
                                   TColumn* Column, TGridDrawState State);
  void cdsImposEmpreBeforeInsert(TDataSet* DataSet);
  void cdsImposEmpreAfterEdit(TDataSet* DataSet);
  void cdsImposEmpreBeforePost(TDataSet* DataSet);
  void cdsImposEmpreAfterPost(TDataSet* DataSet);

 private:
  void bindComponents();
  void bindHandlers();
  // The menu entries that jump to pages, bound from one table.
  void bindPageMenus();
  // The validators' exit handlers and the classification and adjustment-type handlers.
  void bindRuleHandlers();
  // The option boxes, the period and assessment-date lists and the value edits.
  void bindOptionHandlers();
  // The five related-tax references.
  void bindReferenceHandlers();
  // The payable adjustment type, then the payment guide page.
  void bindGuideHandlers();
  // The guide page's payable and settlement types and its due day.
  void bindGuidePageHandlers();
  // The interstate-difference groups and the additional data.
  void bindDifalHandlers();
  // The default account rows, the beneficiary and the inscription display.
  void bindAccountingHandlers();
  // The company controls, the grid of the company's taxes and its rows.
  void bindCompanyHandlers();
  // The calculation base's lists, grids and operation-type selector.
  void bindCalcBaseHandlers();
  void bindOperationTypeHandlers();

  std::unique_ptr<PageDispatch> m_paginas;
  // Set while a failure path brings its page to the front: the name refresh that the page
  // change runs must not raise a second error over the one being shown.
  bool m_mostrandoFalha = false;
  // IDUTALIQTPOPER as it was before its latest write: the confirmation of switching rates per
  // operation type off is asked only when it really was on.
  std::string m_aliqTpOperAntes;
  // The working lists of the multi-pick dialogs (emptied for a new tax).
  std::string m_listasDifal[3];
};

}  // namespace ger::module
