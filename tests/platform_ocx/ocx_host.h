#pragma once
// A page holding every control (template IDD_HOST), bound to plain windows of the class
// library and recording every event its sink map receives; typed dispatch calls for tests.
#include <afxocx.h>
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform_ocx/fixture/ids.h"
#include "tests/support/qt_fixture.h"

struct Event {
  UINT ctl;
  DISPID id;
  std::vector<long> args;
  std::string text;
};

class HostDlg : public CDialog {
 public:
  HostDlg() : CDialog(IDD_HOST) {}
  CWnd poster, button, hotspot, list, combo, calendar, planner, banner, imprint, preset;

  std::vector<Event> events;
  // What handlers answer through their by-reference arguments.
  short answer12 = 0;
  short cancel15 = 0, cancel16 = 0, cancel18 = 0, refuse20 = 0;
  const char* replace20 = nullptr;
  bool recordMouse = false;
  std::function<void(long)> onRow;  // list event 4, inside the handler

  int Count(UINT ctl, DISPID id) const;
  const Event* Last(UINT ctl, DISPID id) const;
  std::vector<DISPID> Ids(UINT ctl) const;  // in order
  void Clear() { events.clear(); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void Record(UINT ctl, DISPID id, std::vector<long> args, std::string text = std::string()) {
    events.push_back(Event{ctl, id, std::move(args), std::move(text)});
  }
  void OnClick(UINT id);
  void OnDblClick(UINT id);
  void OnPoster2(short* button);
  void OnList4(long* row);
  void OnList7(long* row, long* col);
  void OnCombo6(long* index);
  void OnCal1(UINT id, short* a, short* b, short* c, short* d, short* e, short* f, short* g);
  void OnCal4(UINT id, short* a, short* b, short* c, short* d, short* e, short* f, short* g);
  void OnCal2(short* m, short* d, short* y);
  void OnPlan11(UINT id, short* slot);
  void OnPlan12(UINT id, short* answer);
  void OnPlan13(UINT id, short* item, short* unused);
  void OnPlan14(UINT id, short* item, short* start, short* end);
  void OnPlan15(UINT id, short* item, short* cancel);
  void OnPlan16(UINT id, short* item, short* cancel);
  void OnPlan17(UINT id, short* item, short* abandoned);
  void OnPlan18(UINT id, short* item, short* start, short* end, short* cancel);
  void OnPlan19(UINT id, short* item, short* start, short* end, short* cancel);
  void OnPlan20(UINT id, short* item, BSTR* text, short* refuse);
  void OnMouse(UINT id, short button, short shift, long x, long y, DISPID which);
  void OnMouseDown(UINT id, short button, short shift, long x, long y) { OnMouse(id, button, shift, x, y, -605); }
  void OnMouseMove(UINT id, short button, short shift, long x, long y) { OnMouse(id, button, shift, x, y, -606); }
  void OnMouseUp(UINT id, short button, short shift, long x, long y) { OnMouse(id, button, shift, x, y, -607); }
  DECLARE_EVENTSINK_MAP()
};

// Typed dispatch calls.
long GetLong(CWnd& w, DISPID id);
short GetShort(CWnd& w, DISPID id);
float GetFloat(CWnd& w, DISPID id);
BOOL GetBool(CWnd& w, DISPID id);
CString GetText(CWnd& w, DISPID id);
CString GetIndexedText(CWnd& w, DISPID id, short index);
LPDISPATCH GetPicture(CWnd& w, DISPID id);  // a reference for the caller
void PutLong(CWnd& w, DISPID id, long v);
void PutShort(CWnd& w, DISPID id, short v);
void PutFloat(CWnd& w, DISPID id, float v);
void PutBool(CWnd& w, DISPID id, BOOL v);
void PutText(CWnd& w, DISPID id, const char* v);
void PutPicture(CWnd& w, DISPID id, LPDISPATCH v, bool byRef = false);
void Call(CWnd& w, DISPID id);
void AddRow(CWnd& list, const char* text, short index = -1);
short CallShortText(CWnd& w, DISPID id, const char* text);
CString CallTextShort(CWnd& w, DISPID id, short v);
short PlanAdd(CWnd& planner, long kind, const char* start, const char* end, const char* text);
short PlanRemove(CWnd& planner, short id);
short PlanFind(CWnd& planner, short after, const char* time, short mode);

// A picture of one colour, w x h.
LPDISPATCH SolidPicture(QRgb color, int w = 16, int h = 16);
// Pixels of a colour in an image region (the whole image by default).
int CountColor(const QImage& image, QRgb color, QRect region = QRect());

// Each test gets the page shown offscreen, with the controls where it puts them.
class OcxTest : public qtest_support::QtFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Moves a control to a pixel rectangle of the page.
  void Place(CWnd& w, int x, int y, int cx, int cy);
  POINT Center(CWnd& w) const;
  HostDlg* dlg = nullptr;
};
