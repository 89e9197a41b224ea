#pragma once
// A fresh, empty folder under the system's temporary folder, removed with its content when the
// object goes away.

#include <filesystem>

namespace ger::test {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace ger::test
