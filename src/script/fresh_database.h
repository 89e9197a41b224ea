#pragma once
// FreshDatabase: the SQLite database every script starts from. The schema (and, unless empty,
// the demo data) is created once per run into a template file; each script gets its own copy.

#include <filesystem>
#include <string>

namespace ger::script {

class FreshDatabase {
 public:
  // Creates the template in folder. Throws EDatabaseError when it cannot be built.
  FreshDatabase(const std::filesystem::path& folder, bool schemaOnly);

  // Copies the template to a new file of the folder and returns its URL ("sqlite:PATH").
  std::string copy(const std::string& name) const;

 private:
  std::filesystem::path m_folder;
  std::filesystem::path m_template;
};

}  // namespace ger::script
