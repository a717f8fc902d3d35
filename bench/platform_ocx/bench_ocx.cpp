// The multi-column list with 10,000 contacts: filled row by row as the address book fills it
// (method 301, then the row's index, current row and item data), with the sort set before the
// rows come (its reload) or applied after them (-550). The aim for either is 100 ms in all.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "planner/controls/CfpList.h"

namespace {

constexpr int kRows = 10000;

std::vector<std::string> Contacts() {
  std::vector<std::string> v;
  unsigned s = 7;
  for (int i = 0; i < kRows; ++i) {
    s = s * 1103515245u + 12345u;
    char buf[128];
    std::snprintf(buf, sizeof buf, "Name%05u, First%d\t%d Elm Street\t555-%04u\tperson%d@example.com", (s >> 8) % 100000u,
                  i, i % 500, (s >> 4) % 10000u, i);
    v.emplace_back(buf);
  }
  return v;
}

struct Page {
  CWnd parent;
  CfpList list;
  Page() {
    parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    list.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 610, 510), &parent, 1172);
    list.SetProp33(4);
    list.SetProp230(TRUE);
  }
  ~Page() { parent.DestroyWindow(); }
  void Add(const std::vector<std::string>& rows) {
    COleVariant append(short(-1));
    long id = 0;
    for (const std::string& r : rows) {
      list.Method301(r.c_str(), append);
      list.SetProp30(list.GetProp91());
      list.SetProp80(++id);
    }
  }
};

void BM_ReloadSortedFirst(benchmark::State& state) {
  std::vector<std::string> rows = Contacts();
  Page page;
  for (auto _ : state) {
    page.list.SetProp165(2);
    page.list.SetProp29(0);
    page.list.SetProp164(0);
    page.list.SetProp76(0);
    page.list.SetProp34(1);
    page.list.Refresh();
    page.list.Method303();
    page.Add(rows);
    page.list.SetProp165(1);
    QApplication::processEvents();  // and the repaint
  }
  if (page.list.GetProp77() != kRows) state.SkipWithError("rows missing");
}
BENCHMARK(BM_ReloadSortedFirst)->Unit(benchmark::kMillisecond);

void BM_AppendThenSort(benchmark::State& state) {
  std::vector<std::string> rows = Contacts();
  Page page;
  for (auto _ : state) {
    page.list.SetProp34(0);
    page.list.Method303();
    page.Add(rows);
    page.list.SetProp29(0);
    page.list.SetProp76(0);
    page.list.SetProp34(1);
    page.list.Refresh();
    QApplication::processEvents();
  }
  if (page.list.GetProp77() != kRows) state.SkipWithError("rows missing");
}
BENCHMARK(BM_AppendThenSort)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
