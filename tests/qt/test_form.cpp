/*
 * Builds a complete form from a design text, shows it through the Qt backend and gives tests
 * access to its components, views and widgets by name. The constructor loads the design, attaches
 * handlers, adds a grid and two rows of data, and only then installs the backend and waits for an
 * active window. The handlers write to one shared `events` list, from which a test can read what
 * happened and in which order. The destructor takes everything down in reverse, so that each test
 * starts afresh.
 */
#include "test_form.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "base/exceptions.h"
#include "datactl/data_classes.h"
#include "dataset/client_data_set.h"
#include "qt/control_view.h"
#include "qt/form_view.h"
#include "test_grid.h"
#include "ui/application.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/custom_edit.h"
#include "ui/image.h"
#include "ui/menu_item.h"
#include "ui/page_control.h"
#include "ui/speed_button.h"
#include "ui/tab_sheet.h"
#include "ui/ui_classes.h"

namespace qttest {

// Tests look components up by the names given here, so renaming one breaks them. Some properties
// name objects declared further down, such as Menu = mnuPrincipal and DataSource = dtsTeste, so
// references have to be resolved after the objects are read.
const char* testFormDesign() {
  return R"(object frmTeste: TForm
  Caption = 'Teste de &Formulário'
  ClientWidth = 480
  ClientHeight = 360
  Menu = mnuPrincipal
  object panTopo: TPanel
    Align = alTop
    Height = 30
    Caption = ''
    object sbtAlterar: TSpeedButton
      Left = 4
      Top = 3
      Width = 70
      Height = 24
      Caption = 'Alterar'
    end
  end
  object lblCodigo: TLabel
    Left = 8
    Top = 40
    Caption = '&Código'
    FocusControl = edtCodigo
  end
  object edtCodigo: TEdit
    Left = 80
    Top = 36
    Width = 60
    Height = 21
    TabOrder = 0
  end
  object lblNome: TLabel
    Left = 8
    Top = 64
    Caption = 'Nome'
  end
  object dbeNome: TDBEdit
    Left = 80
    Top = 60
    Width = 200
    Height = 21
    DataSource = dtsTeste
    DataField = 'NOME'
    TabOrder = 1
  end
  object medData: TMaskEdit
    Left = 300
    Top = 36
    Width = 90
    Height = 21
    EditMask = '99/99/9999;1;_'
    TabOrder = 2
  end
  object chbAtivo: TCheckBox
    Left = 8
    Top = 90
    Width = 120
    Height = 17
    Caption = 'Ativo'
    TabOrder = 3
  end
  object rbtSim: TRadioButton
    Left = 140
    Top = 90
    Width = 60
    Height = 17
    Caption = 'Sim'
    TabOrder = 4
  end
  object rbtNao: TRadioButton
    Left = 210
    Top = 90
    Width = 60
    Height = 17
    Caption = 'Não'
    TabOrder = 5
  end
  object cbbTipo: TComboBox
    Left = 300
    Top = 88
    Width = 120
    Height = 21
    Style = csDropDownList
    Items.Strings = (
      'Entrada'
      'Saída')
    TabOrder = 6
  end
  object rdgModo: TRadioGroup
    Left = 8
    Top = 115
    Width = 220
    Height = 60
    Caption = 'Modo'
    Columns = 2
    Items.Strings = (
      'Manual'
      'Automático'
      'Misto')
    TabOrder = 7
  end
  object pgcTeste: TPageControl
    Left = 8
    Top = 185
    Width = 464
    Height = 165
    ActivePage = tshUm
    TabOrder = 8
    object tshUm: TTabSheet
      Caption = 'Um'
    end
    object tshDois: TTabSheet
      Caption = 'Dois'
      object lblDois: TLabel
        Left = 8
        Top = 8
        Caption = 'Segunda página'
      end
    end
    object tshTres: TTabSheet
      Caption = 'Três'
      Enabled = False
    end
  end
  object imgCheck: TImage
    Left = 440
    Top = 40
    Width = 16
    Height = 16
    Visible = False
  end
  object imgUncheck: TImage
    Left = 440
    Top = 60
    Width = 16
    Height = 16
    Visible = False
  end
  object dtsTeste: TDataSource
    AutoEdit = False
    DataSet = cdsTeste
  end
  object cdsTeste: TClientDataSet
    object cdsTesteNOME: TStringField
      FieldName = 'NOME'
      Size = 30
    end
  end
  object mnuPrincipal: TMainMenu
    object mnuArquivo: TMenuItem
      Caption = '&Arquivo'
      object mnuMarcar: TMenuItem
        Caption = '&Marcar'
      end
      object mnuBloqueado: TMenuItem
        Caption = '&Bloqueado'
        Enabled = False
      end
    end
  end
end
)";
}

namespace {

// A 16 x 16 check-box picture on olive, stored as designs store pictures: the class name with
// its length, the size of the file, then the BMP file.
std::vector<std::uint8_t> checkPicture(bool ticked) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(qRgb(128, 128, 0));
  // The white box covers pixels 2 to 13 both ways, leaving a border of olive two pixels wide on
  // each side.
  for (int y = 2; y <= 13; ++y) {
    for (int x = 2; x <= 13; ++x) image.setPixel(x, y, qRgb(255, 255, 255));
  }
  if (ticked) {
    // The tick is two strokes: down from (4,7) to (7,10), then up from (8,9) to (12,5).
    for (int i = 0; i < 4; ++i) image.setPixel(4 + i, 7 + i, qRgb(0, 0, 0));
    for (int i = 0; i < 5; ++i) image.setPixel(8 + i, 9 - i, qRgb(0, 0, 0));
  }
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  // The leading 7 is the length of the class name "TBitmap" that follows it.
  std::vector<std::uint8_t> bytes = {7, 'T', 'B', 'i', 't', 'm', 'a', 'p'};
  const auto size = std::uint32_t(bmp.size());
  // The size goes lowest byte first: 822, or 0x336, would be stored as 36 03 00 00.
  for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(size >> (8 * i)));
  bytes.insert(bytes.end(), bmp.begin(), bmp.end());
  return bytes;
}

}  // namespace

TestForm::TestForm() {
  // The application object comes first because the form is created with it as owner, and the
  // classes are registered before LoadDesign() has to create them by name.
  m_app.emplace();
  RegisterUiClasses();
  RegisterDataClasses();
  m_form = new TForm(Application);
  LoadDesign(*m_form, {testFormDesign()});
  auto& codigo = component<TCustomEdit>("edtCodigo");
  // The event is recorded before the check, so a refused exit is listed as well. Empty text and
  // "07" pass; "7", "123" and "a1" raise the exception.
  codigo.OnExit = [this, &codigo](TObject*) {
    events.push_back("exit edtCodigo");
    const std::string text = codigo.Text();
    // isdigit() is undefined for negative values, which the bytes of accented UTF-8 letters can be
    // where char is signed; hence the casts.
    const bool twoDigits = text.size() == 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
                           std::isdigit(static_cast<unsigned char>(text[1]));
    if (!text.empty() && !twoDigits) throw Exception("Código inválido.");
  };
  // The data source has AutoEdit off, so this button is how a test puts the data set into edit
  // mode.
  component<TSpeedButton>("sbtAlterar").OnClick = [this](TObject*) { data().Edit(); };
  component<TCheckBox>("chbAtivo").OnClick = [this](TObject*) { events.push_back("click chbAtivo"); };
  component<TPageControl>("pgcTeste").OnChange = [this](TObject*) { events.push_back("change pgcTeste"); };
  component<TComboBox>("cbbTipo").OnChange = [this](TObject*) { events.push_back("change cbbTipo"); };
  auto& marcar = component<TMenuItem>("mnuMarcar");
  marcar.OnClick = [this, &marcar](TObject*) {
    events.push_back("click mnuMarcar");
    marcar.SetChecked(!marcar.Checked());
  };
  component<TImage>("imgCheck").Picture = checkPicture(true);
  component<TImage>("imgUncheck").Picture = checkPicture(false);
  // The grid is not part of the design text; it is created here, given the same `events` list and
  // placed on the first tab page.
  auto* grid = new TestGrid(m_form, events);
  grid->Name = "grdFlags";
  grid->Left = 4;
  grid->Top = 4;
  grid->Width = 300;
  grid->Height = 100;
  grid->SetParent(&component<TTabSheet>("tshUm"));
  grid->SetTabOrder(0);

  DataPacket packet;
  packet.fields = {{"NOME", FieldType::String, 30}};
  packet.rows = {{Variant(std::string("ICMS"))}, {Variant(std::string("ISS"))}};
  data().SetData(packet);

  // The backend is installed before Show() and synchronised after it, so the widgets exist by the
  // time frameOf() is asked for the window.
  m_backend.install();
  m_form->Show();
  m_backend.syncAll();
  QWidget* frame = m_backend.frameOf(m_form);
  frame->activateWindow();
  // Focus and key events need an active window. ADD_FAILURE is used because the ASSERT macros
  // return from the function, which a constructor does not allow.
  if (!QTest::qWaitForWindowActive(frame)) ADD_FAILURE() << "the form's window did not become active";
}

TestForm::~TestForm() {
  // The backend lets go of the form while it still exists; then the form is deleted, and last the
  // application that owns it.
  m_backend.shutDown();
  delete m_form;
  m_app.reset();
  QCoreApplication::processEvents();
  // processEvents() does not deliver deferred deletions here, so they are sent explicitly.
  // Otherwise widgets released with deleteLater() could live on into the next test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Valid only while the backend has a view for the form, since the pointer is dereferenced
// unchecked.
FormView& TestForm::view() const { return *m_backend.viewOf(m_form); }

TClientDataSet& TestForm::data() const { return component<TClientDataSet>("cdsTeste"); }

ControlView* TestForm::controlView(const char* name) const {
  return view().viewOf(&component<TControl>(name));
}

QWidget* TestForm::widget(const char* name) const {
  ControlView* v = controlView(name);
  // A control without a view gives a null pointer here, so callers can test for it.
  return v ? v->widget() : nullptr;
}

QString saveScreenshot(QWidget& widget, const QString& name) {
  // mkpath() creates missing parent directories too and succeeds if the directory is already
  // there. A picture of the same name is overwritten.
  QDir().mkpath(QStringLiteral(IMPOSTOS_SCREENSHOT_DIR));
  const QString path = QStringLiteral(IMPOSTOS_SCREENSHOT_DIR) + QLatin1Char('/') + name;
  widget.grab().save(path, "PNG");
  return path;
}

}  // namespace qttest
