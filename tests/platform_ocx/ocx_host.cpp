/*
 * Fills a dialog built from the IDD_HOST template with controls, logs the events they raise and
 * wraps dispatch calls so that tests can address properties and methods by number. The fixture
 * creates the dialog, data exchange ties its members to the controls, and the sink map routes each
 * event to a handler that appends to the shared events log. Handlers with by-reference arguments
 * log the incoming values first, then write back the answers a test has set in the dialog's
 * fields. The free functions below the map need no dialog and work on the window they are given.
 */
#include "tests/platform_ocx/ocx_host.h"

#include <algorithm>

#include "win_qt.h"

using namespace qtest_support;

void HostDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_POSTER, poster);
  DDX_Control(pDX, IDC_BUTTON, button);
  DDX_Control(pDX, IDC_HOTSPOT, hotspot);
  DDX_Control(pDX, IDC_LIST, list);
  DDX_Control(pDX, IDC_COMBO, combo);
  DDX_Control(pDX, IDC_CALENDAR, calendar);
  DDX_Control(pDX, IDC_PLANNER, planner);
  DDX_Control(pDX, IDC_BANNER, banner);
  DDX_Control(pDX, IDC_IMPRINT, imprint);
  DDX_Control(pDX, IDC_PRESET, preset);
}

int HostDlg::Count(UINT ctl, DISPID id) const {
  return int(std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.ctl == ctl && e.id == id; }));
}

// Searches from the back, so the newest match wins; null means no such event. The pointer leads
// into events, so read it before the log changes again.
const Event* HostDlg::Last(UINT ctl, DISPID id) const {
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->ctl == ctl && it->id == id) return &*it;
  return nullptr;
}

// Keeps order and repeats, so a test can check a sequence: a click on a list row that is already
// selected gives {4, 7}.
std::vector<DISPID> HostDlg::Ids(UINT ctl) const {
  std::vector<DISPID> v;
  for (const Event& e : events)
    if (e.ctl == ctl) v.push_back(e.id);
  return v;
}

void HostDlg::OnClick(UINT id) { Record(id, -600, {}); }
void HostDlg::OnDblClick(UINT id) { Record(id, -601, {}); }
void HostDlg::OnPoster2(short* button) { Record(IDC_POSTER, 2, {*button}); }

// The event is logged before onRow runs, so anything the callback sets off is logged after it.
// onRow is optional and runs inside the control's event.
void HostDlg::OnList4(long* row) {
  Record(IDC_LIST, 4, {*row});
  if (onRow) onRow(*row);
}

void HostDlg::OnList7(long* row, long* col) { Record(IDC_LIST, 7, {*row, *col}); }
void HostDlg::OnCombo6(long* index) { Record(IDC_COMBO, 6, {*index}); }

// The arguments arrive as pointers; the values are copied, so the log keeps what was sent whatever
// happens to them later.
void HostDlg::OnCal1(UINT id, short* a, short* b, short* c, short* d, short* e, short* f, short* g) {
  Record(id, 1, {*a, *b, *c, *d, *e, *f, *g});
}

void HostDlg::OnCal4(UINT id, short* a, short* b, short* c, short* d, short* e, short* f, short* g) {
  Record(id, 4, {*a, *b, *c, *d, *e, *f, *g});
}

void HostDlg::OnCal2(short* m, short* d, short* y) { Record(IDC_CALENDAR, 2, {*m, *d, *y}); }

void HostDlg::OnPlan11(UINT id, short* slot) { Record(id, 11, {*slot}); }

// Logs the value the control sent, not the answer: args[0] is read before answer12 overwrites it.
void HostDlg::OnPlan12(UINT id, short* answer) {
  Record(id, 12, {*answer});
  *answer = answer12;
}

void HostDlg::OnPlan13(UINT id, short* item, short* unused) { Record(id, 13, {*item, *unused}); }
void HostDlg::OnPlan14(UINT id, short* item, short* start, short* end) { Record(id, 14, {*item, *start, *end}); }

void HostDlg::OnPlan15(UINT id, short* item, short* cancel) {
  Record(id, 15, {*item, *cancel});
  *cancel = cancel15;
}

void HostDlg::OnPlan16(UINT id, short* item, short* cancel) {
  Record(id, 16, {*item, *cancel});
  *cancel = cancel16;
}

void HostDlg::OnPlan17(UINT id, short* item, short* abandoned) { Record(id, 17, {*item, *abandoned}); }

void HostDlg::OnPlan18(UINT id, short* item, short* start, short* end, short* cancel) {
  Record(id, 18, {*item, *start, *end, *cancel});
  *cancel = cancel18;
}

void HostDlg::OnPlan19(UINT id, short* item, short* start, short* end, short* cancel) {
  Record(id, 19, {*item, *start, *end, *cancel});
  *cancel = cancel18;
}

// A null text is logged as an empty string. With replace20 set to "X", typing "a" after "Old" logs
// "a" and leaves "OldX" in the control.
void HostDlg::OnPlan20(UINT id, short* item, BSTR* text, short* refuse) {
  Record(id, 20, {*item, *refuse}, *text ? *text : "");
  *refuse = refuse20;
  if (replace20) {
    // The BSTR is passed in and out, so the handler frees the old string before putting a newly
    // allocated one in its place.
    SysFreeString(*text);
    *text = SysAllocString(replace20);
  }
}

void HostDlg::OnMouse(UINT id, short button, short shift, long x, long y, DISPID which) {
  if (recordMouse) Record(id, which, {button, shift, x, y});
}

// The VTS lists must match the handlers' parameters in order and type. ON_EVENT_RANGE also passes
// the control id as first argument, which is why the calendar uses it even for a range of one. The
// range 1000 to 1100 also takes in controls a test creates itself, such as 1050.
BEGIN_EVENTSINK_MAP(HostDlg, CDialog)
  ON_EVENT_RANGE(HostDlg, 1000, 1100, -600, OnClick, VTS_NONE)
  ON_EVENT_RANGE(HostDlg, 1000, 1100, -601, OnDblClick, VTS_NONE)
  ON_EVENT(HostDlg, IDC_POSTER, 2, OnPoster2, VTS_PI2)
  ON_EVENT(HostDlg, IDC_LIST, 4, OnList4, VTS_PI4)
  ON_EVENT(HostDlg, IDC_LIST, 7, OnList7, VTS_PI4 VTS_PI4)
  ON_EVENT(HostDlg, IDC_COMBO, 6, OnCombo6, VTS_PI4)
  ON_EVENT_RANGE(HostDlg, IDC_CALENDAR, IDC_CALENDAR, 1, OnCal1, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT_RANGE(HostDlg, IDC_CALENDAR, IDC_CALENDAR, 4, OnCal4, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT(HostDlg, IDC_CALENDAR, 2, OnCal2, VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, 11, OnPlan11, VTS_PI2)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, 12, OnPlan12, VTS_PI2)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, 13, OnPlan13, VTS_PI2 VTS_PI2)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, 14, OnPlan14, VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, 15, OnPlan15, VTS_PI2 VTS_PI2)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, 16, OnPlan16, VTS_PI2 VTS_PI2)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, 17, OnPlan17, VTS_PI2 VTS_PI2)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, 18, OnPlan18, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, 19, OnPlan19, VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, 20, OnPlan20, VTS_PI2 VTS_PBSTR VTS_PI2)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, -605, OnMouseDown, VTS_I2 VTS_I2 VTS_XPOS_PIXELS VTS_YPOS_PIXELS)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, -606, OnMouseMove, VTS_I2 VTS_I2 VTS_XPOS_PIXELS VTS_YPOS_PIXELS)
  ON_EVENT_RANGE(HostDlg, IDC_PLANNER, IDC_BANNER, -607, OnMouseUp, VTS_I2 VTS_I2 VTS_XPOS_PIXELS VTS_YPOS_PIXELS)
END_EVENTSINK_MAP()

// ---------------------------------------------------------------------------------------------

long GetLong(CWnd& w, DISPID id) {
  // The odd starting value shows up in a failed check if the call never writes a result, where 0
  // could pass for a real one.
  long r = -12345;
  w.GetProperty(id, VT_I4, &r);
  return r;
}

short GetShort(CWnd& w, DISPID id) {
  short r = -123;
  w.GetProperty(id, VT_I2, &r);
  return r;
}

float GetFloat(CWnd& w, DISPID id) {
  float r = -1;
  w.GetProperty(id, VT_R4, &r);
  return r;
}

BOOL GetBool(CWnd& w, DISPID id) {
  BOOL r = -1;
  w.GetProperty(id, VT_BOOL, &r);
  return r;
}

CString GetText(CWnd& w, DISPID id) {
  CString r;
  w.GetProperty(id, VT_BSTR, &r);
  return r;
}

// Goes through InvokeHelper because GetProperty has no way to pass the index.
CString GetIndexedText(CWnd& w, DISPID id, short index) {
  CString r;
  static const BYTE parms[] = VTS_I2;
  w.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_BSTR, &r, parms, index);
  return r;
}

// The caller owns the returned reference and must release it; null means the control has no
// picture.
LPDISPATCH GetPicture(CWnd& w, DISPID id) {
  LPDISPATCH r = nullptr;
  w.GetProperty(id, VT_DISPATCH, &r);
  return r;
}

// SetProperty takes its value through variable arguments, so the VT constant alone says how to
// read it and must agree with the type of v.
void PutLong(CWnd& w, DISPID id, long v) { w.SetProperty(id, VT_I4, v); }
void PutShort(CWnd& w, DISPID id, short v) { w.SetProperty(id, VT_I2, v); }
void PutFloat(CWnd& w, DISPID id, float v) { w.SetProperty(id, VT_R4, v); }
void PutBool(CWnd& w, DISPID id, BOOL v) { w.SetProperty(id, VT_BOOL, v); }
void PutText(CWnd& w, DISPID id, const char* v) { w.SetProperty(id, VT_BSTR, v); }

void PutPicture(CWnd& w, DISPID id, LPDISPATCH v, bool byRef) {
  static const BYTE parms[] = VTS_DISPATCH;
  w.InvokeHelper(id, byRef ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, v);
}

void Call(CWnd& w, DISPID id) { w.InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

// The index travels as a VARIANT holding a short, and VTS_VARIANT expects a pointer to it, hence
// the cast. Index 0 puts the row at the top.
void AddRow(CWnd& list, const char* text, short index) {
  static const BYTE parms[] = VTS_BSTR VTS_VARIANT;
  COleVariant at(index);
  list.InvokeHelper(301, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, text, (const VARIANT*)&at);
}

short CallShortText(CWnd& w, DISPID id, const char* text) {
  short r = -123;
  static const BYTE parms[] = VTS_BSTR;
  w.InvokeHelper(id, DISPATCH_METHOD, VT_I2, &r, parms, text);
  return r;
}

CString CallTextShort(CWnd& w, DISPID id, short v) {
  CString r;
  static const BYTE parms[] = VTS_I2;
  w.InvokeHelper(id, DISPATCH_METHOD, VT_BSTR, &r, parms, v);
  return r;
}

// Returns the new item's id, which later calls such as PlanRemove take.
short PlanAdd(CWnd& planner, long kind, const char* start, const char* end, const char* text) {
  short r = -123;
  static const BYTE parms[] = VTS_I4 VTS_BSTR VTS_BSTR VTS_BSTR;
  planner.InvokeHelper(155, DISPATCH_METHOD, VT_I2, &r, parms, kind, start, end, text);
  return r;
}

short PlanRemove(CWnd& planner, short id) {
  short r = -123;
  static const BYTE parms[] = VTS_I2;
  planner.InvokeHelper(157, DISPATCH_METHOD, VT_I2, &r, parms, id);
  return r;
}

short PlanFind(CWnd& planner, short after, const char* time, short mode) {
  short r = -123;
  static const BYTE parms[] = VTS_I2 VTS_BSTR VTS_I2 VTS_I2 VTS_I2 VTS_I2;
  planner.InvokeHelper(159, DISPATCH_METHOD, VT_I2, &r, parms, after, time, mode, short(0), short(0), short(0));
  return r;
}

LPDISPATCH SolidPicture(QRgb color, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(color);
  HBITMAP bmp = WinCreateBitmapFromImage(img);
  PICTDESC d{};
  d.cbSizeofstruct = sizeof d;
  d.picType = PICTYPE_BITMAP;
  d.bmp.hbitmap = bmp;
  LPDISPATCH p = nullptr;
  // TRUE hands the bitmap to the picture, which deletes it on its last release; the caller only
  // releases the picture.
  OleCreatePictureIndirect(&d, IID_IDispatch, TRUE, (void**)&p);
  return p;
}

int CountColor(const QImage& image, QRgb color, QRect region) {
  // This test must come before the clipping: a region wholly outside the image clips to a null one
  // and has to count 0, not the whole image.
  if (region.isNull()) region = image.rect();
  region &= image.rect();
  int n = 0;
  // QRect's bottom and right are inclusive, hence <=. The mask leaves alpha out of the comparison.
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) ++n;
  return n;
}

void OcxTest::SetUp() {
  QtFixture::SetUp();
  AfxEnableControlContainer();  // as a program that holds controls does first
  dlg = new HostDlg();
  // A failure here ends SetUp and skips the test body, but TearDown still runs and frees dlg.
  ASSERT_TRUE(dlg->Create(IDD_HOST));
  dlg->MoveWindow(0, 0, 900, 700);
  dlg->ShowWindow(SW_SHOW);
  PumpFor(20);
}

void OcxTest::TearDown() {
  if (dlg) {
    // A test may have destroyed the window already; the object is still deleted here, after its
    // window.
    if (dlg->m_hWnd) dlg->DestroyWindow();
    delete dlg;
    dlg = nullptr;
  }
  QtFixture::TearDown();
}

// Coordinates are relative to the dialog's client area. Pumping messages lets the control handle
// the move before a test clicks or grabs it.
void OcxTest::Place(CWnd& w, int x, int y, int cx, int cy) {
  w.MoveWindow(x, y, cx, cy, TRUE);
  PumpFor(10);
}

// In the control's own client coordinates, as mouse helpers take them: a client area of 300 by 200
// gives {150, 100}.
POINT OcxTest::Center(CWnd& w) const {
  RECT r;
  w.GetClientRect(&r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
