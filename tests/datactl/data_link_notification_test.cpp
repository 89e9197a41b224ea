// A data source telling its links of a change while a link's handler detaches or attaches links.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data_test_support.h"
#include "datactl/field_data_link.h"

TEST(DataSourceNotification, LinksDetachedByAHandlerAreNotCalledAndNewOnesWaitForTheNext) {
  SampleData data;
  std::vector<std::string> calls;
  TFieldDataLink first, second, third, late;
  TFieldDataLink* const links[] = {&first, &second, &third};
  const char* const names[] = {"first", "second", "third"};
  for (int i = 0; i < 3; ++i) {
    links[i]->SetDataSource(data.dts);
    links[i]->SetFieldName("NAME");
    links[i]->OnDataChange = [&calls, name = names[i]] { calls.push_back(name); };
  }
  late.OnDataChange = [&calls] { calls.push_back("late"); };
  // The first link's refresh takes the second away and brings in another.
  first.OnDataChange = [&] {
    calls.push_back("first");
    if (second.DataSource()) {
      second.SetDataSource(nullptr);
      late.SetDataSource(data.dts);
      late.SetFieldName("NAME");
      calls.clear();  // what attaching `late` itself refreshed does not count here
      calls.push_back("first");
    }
  };
  data.cds->Next();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  calls.clear();
  data.cds->Next();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "late"}));
}
