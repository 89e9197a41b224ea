// ger-host: the suite's desktop host. It loads the tax register module at run time, shows its
// forms in an MDI main window through the Qt backend, and can render without a display.

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "base/exceptions.h"
#include "base/scope_exit.h"
#include "brv/borvane.h"
#include "frm/report_output.h"
#include "frm/report_registry.h"
#include "host/host_icons.h"
#include "host/host_options.h"
#include "host/host_places.h"
#include "host/main_window.h"
#include "host/qt_report_output.h"
#include "host/report_painter.h"
#include "host/screenshot.h"
#include "qt/qt_backend.h"
#include "qt/qt_dialog_service.h"
#include "script/module_library.h"
#include "script/script_parser.h"
#include "script/script_session.h"
#include "ui/application.h"

namespace {

bool hasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The server and database of the command line go into the settings the module reads.
void applySettings(const HostOptions& options) {
  if (options.server.empty() && options.database.empty()) return;
  BorvaneSettings settings = CurrentSettings();
  if (!options.server.empty()) {
    const auto colon = options.server.rfind(':');
    settings.serverHost = options.server.substr(0, colon);
    settings.serverPort = static_cast<std::uint16_t>(std::stoul(options.server.substr(colon + 1)));
    setenv("IMPOSTOS_SERVER_HOST", settings.serverHost.c_str(), 1);
    setenv("IMPOSTOS_SERVER_PORT", std::to_string(settings.serverPort).c_str(), 1);
  }
  if (!options.database.empty()) {
    settings.databaseUrl = options.database;
    setenv("IMPOSTOS_DB", settings.databaseUrl.c_str(), 1);
  }
  SetSettings(settings);
}

// Runs a ger-script script in this process, against the module the window shows. The script's
// answers go to the headless dialog service for as long as it runs.
bool runScript(const std::string& file, const std::filesystem::path& module) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "ger-host: não foi possível ler o script " << file << "\n";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  const ger::script::ParsedScript script = ger::script::parseScript(text.str());
  for (const auto& problem : script.problems) {
    std::cerr << ger::script::failureLine(file, problem.line, problem.source, problem.message) << "\n";
  }
  if (!script.problems.empty()) return false;
  ger::script::SessionSetup setup;
  setup.module = module;
  setup.serverHost = WebURL();
  setup.serverPort = WebPort();
  setup.databaseUrl = DatabaseURL();
  setup.settingsFile = BorvaneConfigPath();
  InitApplication();
  auto modalRunner = Application->ModalRunner;
  Application->ModalRunner = [](TForm&) { return 0; };
  volatile int line = 0;
  const bool passed = ger::script::runSession(file, script, setup, std::cerr, &line);
  Application->ModalRunner = modalRunner;
  return passed;
}

// Produces the list of taxes with its default options into `file`. The module registered the
// report when it was loaded.
int writeTaxList(const std::string& file) {
  const ReportDefinition* report = FindReport("Ger004");
  if (!report) {
    std::cerr << "ger-host: o módulo carregado não tem o relatório Ger004.\n";
    return 1;
  }
  try {
    const QString error = writeReportFile(report->produce(report->defaults),
                                          QString::fromStdString(file));
    if (error.isEmpty()) return 0;
    std::cerr << "ger-host: " << error.toStdString() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "ger-host: " << error.what() << "\n";
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto error = parseHostOptions(args, options)) {
    std::cerr << "ger-host: " << *error << "\n" << hostUsage();
    return 2;
  }
  if (options.help) {
    std::cout << hostUsage();
    return 0;
  }
  if (options.offscreen) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!hasDisplay()) {
    std::cerr << "ger-host: não há tela disponível (DISPLAY não definido).\n"
                 "Para gerar uma imagem da janela sem tela, use:\n"
                 "  ger-host --offscreen --screenshot impostos.png\n";
    return 2;
  }
  try {
    applySettings(options);
  } catch (const Exception& error) {
    std::cerr << "ger-host: configuração inválida: " << error.Message() << "\n";
    return 2;
  }

  QApplication app(argc, argv);
  QApplication::setWindowIcon(applicationIcon());
  QtBackend backend;
  backend.install();
  MainWindow window(backend);
  // The report-parameters forms preview, print and save through the desktop's own dialogs.
  QtReportOutput reportOutput(&window);
  SetReportOutput(&reportOutput);
  const ScopeExit removeReportOutput([] { SetReportOutput(nullptr); });
  backend.setDialogParent(&window);
  backend.setWindowPlacer([&window](FormView& view) { return window.placeForm(view); });
  backend.setHelpHandler([&window](int topic) { window.showHelpTopic(topic); });
  // Room for the register's child window of 795 x 691; a smaller desktop gets a window that fits
  // (the MDI area scrolls), an image gets the whole size.
  const QSize wanted(860, 900);
  const QSize available = app.primaryScreen() ? app.primaryScreen()->availableSize() : wanted;
  window.resize(options.screenshot.empty() ? wanted.boundedTo(available) : wanted);
  // An image shows the designed layout; a user's window comes back where it was left.
  if (options.screenshot.empty()) window.rememberPlaces(std::make_unique<HostPlaces>());

  std::unique_ptr<ger::script::ModuleLibrary> module;
  std::filesystem::path modulePath = options.module;
  if (modulePath.empty()) {
    if (auto found = ger::script::findModule(ger::script::executableFolder())) modulePath = *found;
  }
  try {
    if (modulePath.empty()) throw std::runtime_error("libger004.so não encontrado (use --module ARQUIVO)");
    module = std::make_unique<ger::script::ModuleLibrary>(modulePath);
    window.setEntryPoints(module->entry("CriaImposto"), module->entry("CriaListImposto"));
    // A procedure with arguments: dlsym gives every entry as void(*)(), its true type is known.
    window.setOpenTaxEntry(
        reinterpret_cast<MainWindow::OpenTaxEntry>(module->entry("AbreImposto")));
  } catch (const std::exception& error) {
    std::cerr << "ger-host: o módulo não pôde ser carregado: " << error.what() << "\n";
    if (!options.screenshot.empty() || !options.report.empty()) return 1;
  }
  if (!options.report.empty()) {
    const int status = module ? writeTaxList(options.report) : 1;
    backend.shutDown();
    return status;
  }
  window.show();

  if (!options.screenshot.empty()) {
    // Nobody is there to answer a dialog: its text goes to the error output and it is closed.
    bool dialogShown = false;
    QtDialogService::dialogObserver() = [&dialogShown](QDialog& dialog) {
      dialogShown = true;
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        std::cerr << "ger-host: diálogo \"" << box->windowTitle().toStdString() << "\": "
                  << box->text().toStdString() << "\n";
      } else {
        std::cerr << "ger-host: diálogo \"" << dialog.windowTitle().toStdString() << "\" fechado\n";
      }
      QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
    };
    bool passed = true;
    if (!options.script.empty()) {
      passed = runScript(options.script, modulePath);
      backend.install();
      backend.syncAll();
    } else {
      window.openRegister();
    }
    const bool written = writeScreenshot(window, QString::fromStdString(options.screenshot));
    if (!written) std::cerr << "ger-host: não foi possível gravar " << options.screenshot << "\n";
    backend.shutDown();
    return written && passed && !dialogShown ? 0 : 1;
  }
  if (options.openRegister) window.openRegister();
  const int status = app.exec();
  backend.shutDown();
  return status;
}
