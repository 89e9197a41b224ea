#pragma once
// ModuleLibrary: the register module loaded with dlopen, and its exported entry points.

#include <filesystem>
#include <optional>
#include <string>

namespace ger::script {

using EntryPoint = void (*)();

class ModuleLibrary {
 public:
  // Loads the library. Throws std::runtime_error with the loader's message.
  explicit ModuleLibrary(const std::filesystem::path& path);
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;
  // The library stays loaded: forms and handlers of the module may outlive this object until
  // the process ends.
  ~ModuleLibrary() = default;

  // The exported procedure of that name. Throws std::runtime_error when it is missing.
  EntryPoint entry(const std::string& name) const;

 private:
  void* m_handle = nullptr;
};

// Where the module is: IMPOSTOS_MODULE when set, else libger004.so next to the driver, in the
// build tree's module folder beside it, or in a lib folder beside the driver's bin folder.
std::optional<std::filesystem::path> findModule(const std::filesystem::path& driverFolder);

// Where ger-appserver is: IMPOSTOS_APPSERVER when set, else next to the driver or in the build
// tree's server folder beside it.
std::optional<std::filesystem::path> findAppServer(const std::filesystem::path& driverFolder);

// The folder of the running executable.
std::filesystem::path executableFolder();

}  // namespace ger::script
