#include "script/fresh_database.h"

#include "base/exceptions.h"
#include "sql/connection.h"
#include "sql/demo/demo_data.h"
#include "sql/schema.h"

namespace ger::script {

FreshDatabase::FreshDatabase(const std::filesystem::path& folder, bool schemaOnly)
    : m_folder(folder), m_template(folder / "template.db") {
  {
    auto connection = sql::openDatabase("sqlite:" + m_template.string());
    sql::createSchema(*connection);
    if (!schemaOnly && !sql::loadDemoData(*connection)) {
      throw EDatabaseError("os dados de demonstração não puderam ser carregados");
    }
  }
  // Closing the last connection folds the journal into the file, so the file alone is the
  // whole database; a journal left behind is copied along with it.
}

std::string FreshDatabase::copy(const std::string& name) const {
  const std::filesystem::path target = m_folder / (name + ".db");
  const auto options = std::filesystem::copy_options::overwrite_existing;
  std::filesystem::copy_file(m_template, target, options);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path journal = m_template;
    journal += suffix;
    std::filesystem::path copied = target;
    copied += suffix;
    std::error_code ignored;
    std::filesystem::remove(copied, ignored);
    if (std::filesystem::exists(journal)) std::filesystem::copy_file(journal, copied, options);
  }
  return "sqlite:" + target.string();
}

}  // namespace ger::script
