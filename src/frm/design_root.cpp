/*
 * Rewrites the class name on a design's first non-blank line, on a copy of the text, and lines the
 * results up behind the base design.
 */
#include "frm/design_root.h"

std::string DesignRootedAs(std::string_view design, std::string_view className) {
  std::string text(design);
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return text;
  const std::size_t end = text.find('\n', start);
  const std::size_t lineEnd = end == std::string::npos ? text.size() : end;
  const std::size_t colon = text.find(':', start);
  // A colon found past the first line belongs to some property or inner object, so the text stays
  // as it is.
  if (colon == std::string::npos || colon > lineEnd) return text;
  std::size_t classStart = text.find_first_not_of(" \t", colon + 1);
  if (classStart == std::string::npos || classStart > lineEnd) return text;
  std::size_t classEnd = classStart;
  // In "inherited frmX: TfrmX [0]" the scan stops at the space, so what follows the class
  // survives.
  while (classEnd < lineEnd && text[classEnd] != ' ' && text[classEnd] != '\t' &&
         text[classEnd] != '\r' && text[classEnd] != '[') {
    ++classEnd;
  }
  text.replace(classStart, classEnd - classStart, className);
  return text;
}

std::vector<std::string_view> BaseAndDerivedDesigns(std::string_view base,
                                                    const std::vector<std::string_view>& derived,
                                                    std::string_view className,
                                                    std::vector<std::string>& storage) {
  storage.clear();
  storage.reserve(derived.size());
  for (std::string_view design : derived) storage.push_back(DesignRootedAs(design, className));
  std::vector<std::string_view> all{base};
  // Views are taken once storage is full, since its growth could move the strings.
  all.insert(all.end(), storage.begin(), storage.end());
  return all;
}
