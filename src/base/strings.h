#pragma once
// TStrings: an ordered list of texts (list items, memo lines, SQL texts).

#include <functional>
#include <string>
#include <vector>

class TStrings {
 public:
  int Count() const { return static_cast<int>(m_items.size()); }
  const std::string& operator[](int index) const;
  const std::string& Strings(int index) const { return (*this)[index]; }
  void Put(int index, const std::string& text);
  int Add(const std::string& text);
  void Insert(int index, const std::string& text);
  void Delete(int index);
  void Clear();
  // Position of the text, compared without regard to letter case (ASCII), or -1.
  int IndexOf(const std::string& text) const;
  // The lines joined with line breaks, and the reverse.
  std::string Text() const;
  void SetText(const std::string& text);
  void Assign(const std::vector<std::string>& items);
  const std::vector<std::string>& Items() const { return m_items; }

  // Runs after every change of the list (the owning control keeps its item index in range).
  std::function<void()> OnChange;

 private:
  void changed();
  std::vector<std::string> m_items;
};
