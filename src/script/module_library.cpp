/*
 * Loads the register module through the dynamic linker and works out where the module and the
 * application server lie on disk. The find functions search folders relative to the driver's own
 * and leave it to the caller to deal with an empty result. Entry points are looked up by name in
 * the handle the constructor opened.
 */
#include "script/module_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>
#include <stdexcept>

namespace ger::script {

namespace {

std::optional<std::filesystem::path> firstExisting(
    const char* variable, const std::filesystem::path& folder, const std::string& file,
    std::initializer_list<const char*> relativeFolders) {
  // A set variable wins and is returned without checking that the file exists; an empty one counts
  // as unset.
  if (const char* value = std::getenv(variable); value && *value) {
    return std::filesystem::path(value);
  }
  for (const char* relative : relativeFolders) {
    std::filesystem::path candidate = (folder / relative / file).lexically_normal();
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

ModuleLibrary::ModuleLibrary(const std::filesystem::path& path) {
  // RTLD_NOW resolves the module's functions here, so a missing one fails the load and not a later
  // call.
  m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle) {
    const char* message = dlerror();
    throw std::runtime_error("não foi possível carregar o módulo " + path.string() + ": " +
                             (message ? message : ""));
  }
}

EntryPoint ModuleLibrary::entry(const std::string& name) const {
  dlerror();
  void* symbol = dlsym(m_handle, name.c_str());
  if (!symbol) throw std::runtime_error("o módulo não exporta " + name);
  return reinterpret_cast<EntryPoint>(symbol);
}

std::optional<std::filesystem::path> findModule(const std::filesystem::path& driverFolder) {
  return firstExisting("IMPOSTOS_MODULE", driverFolder, "libger004.so",
                       {".", "../module", "../lib"});
}

std::optional<std::filesystem::path> findAppServer(const std::filesystem::path& driverFolder) {
  return firstExisting("IMPOSTOS_APPSERVER", driverFolder, "ger-appserver", {".", "../server"});
}

std::filesystem::path executableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without a readable /proc link the working directory stands in.
  if (error) return std::filesystem::current_path();
  return self.parent_path();
}

}  // namespace ger::script
