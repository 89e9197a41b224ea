// The pages of a printed report: whole lines only, every line once and in order, a record kept
// on one page whenever it fits on one.

#include "frm/report_pages.h"

#include <gtest/gtest.h>

namespace {

ReportDocument documentWithDetails(const std::vector<int>& detailCounts) {
  ReportDocument document;
  for (int count : detailCounts) {
    ReportRecord record;
    record.cells = {std::to_string(document.records.size())};
    for (int i = 0; i < count; ++i) record.details.push_back({"linha " + std::to_string(i), 1});
    document.records.push_back(record);
  }
  return document;
}

// Every line of the document, in order, exactly once, over all the pages.
void expectEveryLineOnceInOrder(const ReportDocument& document,
                                const std::vector<ReportPage>& pages) {
  std::vector<std::pair<std::size_t, int>> seen;
  for (const ReportPage& page : pages) {
    for (const ReportPrintLine& line : page.lines) seen.emplace_back(line.record, line.detail);
  }
  std::vector<std::pair<std::size_t, int>> expected;
  for (std::size_t r = 0; r < document.records.size(); ++r) {
    for (int d = -1; d < static_cast<int>(document.records[r].details.size()); ++d) {
      expected.emplace_back(r, d);
    }
  }
  EXPECT_EQ(seen, expected);
}

TEST(ReportPagesTest, RecordsStayTogetherWhenTheyFitOnAPage) {
  struct Case {
    const char* name;
    std::vector<int> details;
    int linesPerPage;
    std::vector<std::size_t> lineCounts;  // lines of each page
  };
  const Case cases[] = {
      {"empty document", {}, 10, {}},
      {"one page exactly", {0, 0, 0}, 3, {3}},
      {"plain lines spill over", {0, 0, 0, 0, 0}, 2, {2, 2, 1}},
      {"a record that does not fit moves on", {1, 2}, 4, {2, 3}},
      {"a record longer than a page fills the page and breaks", {0, 5}, 4, {4, 3}},
      {"a page of one line", {1, 0}, 1, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportDocument document = documentWithDetails(c.details);
    const std::vector<ReportPage> pages = PaginateReport(document, c.linesPerPage);
    std::vector<std::size_t> counts;
    for (const ReportPage& page : pages) counts.push_back(page.lines.size());
    EXPECT_EQ(counts, c.lineCounts);
    expectEveryLineOnceInOrder(document, pages);
  }
}

TEST(ReportPagesTest, AThousandRecordsWithSectionsPaginateWithoutLoss) {
  std::vector<int> details;
  for (int i = 0; i < 1000; ++i) details.push_back(i % 7);
  const ReportDocument document = documentWithDetails(details);
  const std::vector<ReportPage> pages = PaginateReport(document, 48);
  for (const ReportPage& page : pages) {
    EXPECT_LE(page.lines.size(), 48u);
    EXPECT_FALSE(page.lines.empty());
    // Each page starts with a list line, since no record is longer than a page.
    EXPECT_EQ(page.lines.front().detail, -1);
  }
  expectEveryLineOnceInOrder(document, pages);
}

}  // namespace
