/*
 * Keeps an ordered list of texts in m_items and reports changes to the owner through OnChange. The
 * methods that take an index check it first, then edit, then call changed(), so a refused index
 * leaves the list untouched and the callback sees the finished edit. SetText and Assign replace
 * the whole list but notify once.
 */
#include "base/strings.h"

#include "base/exceptions.h"
#include "base/sysutils.h"

namespace {

[[noreturn]] void outOfRange(int index, int count) {
  throw EInvalidOperation("Índice de lista fora dos limites (" + std::to_string(index) +
                          "); a lista tem " + std::to_string(count) + " itens.");
}

}  // namespace

const std::string& TStrings::operator[](int index) const {
  if (index < 0 || index >= Count()) outOfRange(index, Count());
  return m_items[static_cast<std::size_t>(index)];
}

void TStrings::Put(int index, const std::string& text) {
  if (index < 0 || index >= Count()) outOfRange(index, Count());
  m_items[static_cast<std::size_t>(index)] = text;
  changed();
}

int TStrings::Add(const std::string& text) {
  m_items.push_back(text);
  changed();
  return Count() - 1;
}

void TStrings::Insert(int index, const std::string& text) {
  // Unlike Put and Delete, this accepts index Count(), which appends.
  if (index < 0 || index > Count()) outOfRange(index, Count());
  m_items.insert(m_items.begin() + index, text);
  changed();
}

void TStrings::Delete(int index) {
  if (index < 0 || index >= Count()) outOfRange(index, Count());
  m_items.erase(m_items.begin() + index);
  changed();
}

void TStrings::Clear() {
  if (m_items.empty()) return;
  m_items.clear();
  changed();
}

int TStrings::IndexOf(const std::string& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (SameText(m_items[static_cast<std::size_t>(i)], text)) return i;
  }
  return -1;
}

// The last line gets its break too. SetText takes a final break as the end of a line, not the
// start of another, so the lines "a" and "" survive the round trip as two.
std::string TStrings::Text() const {
  std::string out;
  for (const std::string& line : m_items) {
    out += line;
    out += '\n';
  }
  return out;
}

void TStrings::SetText(const std::string& text) {
  m_items.clear();
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      m_items.push_back(line);
      line.clear();
      // CR LF is one break; without this skip it would add an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) m_items.push_back(line);
  changed();
}

void TStrings::Assign(const std::vector<std::string>& items) {
  m_items = items;
  changed();
}

void TStrings::changed() {
  if (OnChange) OnChange();
}
