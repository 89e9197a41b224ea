#pragma once
// TfrmDadosGerRel: the suite's report-parameters form, shown modally. It holds the options
// group (grbDadosRel with panRelat, lblRelat and bvlSeparator), the button bar panMenu with the
// report code lblCodRel, the screen code lblCodTela and the save-report menu
// ppmSalvarRelatorio. A derived form passes its design, applied over the base's.

#include <string_view>
#include <vector>

#include "brv/button_flat.h"
#include "ui/bevel.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/menu_item.h"
#include "ui/panel.h"

class TfrmDadosGerRel : public TForm {
 public:
  COMPONENT_CLASS(TfrmDadosGerRel, TForm)
  explicit TfrmDadosGerRel(TComponent* owner, const std::vector<std::string_view>& designs = {});
  ~TfrmDadosGerRel() override;

  TLabel* lblCodTela = nullptr;
  TGroupBox* grbDadosRel = nullptr;
  TPanel* panRelat = nullptr;
  TLabel* lblRelat = nullptr;
  TBevel* bvlSeparator = nullptr;
  TPanel* panMenu = nullptr;
  TButtonFlat* sbtVisualizar = nullptr;
  TButtonFlat* sbtImprimir = nullptr;
  TButtonFlat* sbtSalvar = nullptr;
  TButtonFlat* sbtFechar = nullptr;
  TLabel* lblCodRel = nullptr;
  TPopupMenu* ppmSalvarRelatorio = nullptr;
  TMenuItem* mnuSalvarArquivo = nullptr;

  // The window is freed once closed.
  virtual void FormClose(TObject* Sender, TCloseAction& Action);
  // Fechar closes the form, ending its modal run with Cancel.
  virtual void sbtFecharClick(TObject* Sender);
};
