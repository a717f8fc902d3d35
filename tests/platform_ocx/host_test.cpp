// Control hosting: CLSIDs, controls from templates with their persisted settings and from
// CreateControl, dispatch calls with each parameter type, event-sink maps, picture objects.
#include <QFile>

#include "tests/platform_ocx/ocx_host.h"
#include "win_qt.h"

using namespace qtest_support;

namespace {

const char kList[] = "{8DDE622A-1BB0-11D0-81C3-0080C7A2EF7D}";

TEST(OcxClsid, TextAndGuidRoundTrip) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"{8DDE622A-1BB0-11D0-81C3-0080C7A2EF7D}", true},
      {"{5dabd745-8e38-11d0-a724-0000c0fe948c}", true},
      {"8DDE622A-1BB0-11D0-81C3-0080C7A2EF7D", false},
      {"{8DDE622A-1BB0-11D0-81C3-0080C7A2EF7D", false},
      {"{8DDE622A-1BB0-11D0-81C3-0080C7A2EF7}", false},
      {"", false},
  };
  for (const Case& c : cases) {
    CLSID id{};
    HRESULT hr = CLSIDFromString(c.text, &id);
    EXPECT_EQ(SUCCEEDED(hr), c.ok) << c.text;
    if (c.ok) {
      EXPECT_STRCASEEQ((LPCTSTR)AfxStringFromCLSID(id), c.text);
    }
  }
  CLSID id{};
  ASSERT_EQ(CLSIDFromString(kList, &id), S_OK);
  EXPECT_EQ(id.Data1, 0x8DDE622Au);
  EXPECT_EQ(id.Data4[7], 0x7D);
}

// A template's controls are made by the container, which the program enables first; before
// that a template's control is a blank window. Each test runs in a process of its own, so the
// container is off here unless this program ran other tests first.
class OcxContainer : public QtFixture {};

TEST_F(OcxContainer, TemplatesHoldControlsOnceTheProgramEnablesIt) {
  auto listClass = [](HWND dialog) {
    char name[64] = "";
    GetClassNameA(GetDlgItem(dialog, IDC_LIST), name, sizeof name);
    return std::string(name);
  };
  if (!AfxControlContainerEnabled()) {
    HostDlg before;
    ASSERT_TRUE(before.Create(IDD_HOST));
    EXPECT_NE(listClass(before.m_hWnd), "PlovMultiList");
    before.DestroyWindow();
  }
  AfxEnableControlContainer();
  AfxEnableControlContainer();  // a second call changes nothing
  EXPECT_TRUE(AfxControlContainerEnabled());
  HostDlg after;
  ASSERT_TRUE(after.Create(IDD_HOST));
  EXPECT_EQ(listClass(after.m_hWnd), "PlovMultiList");
  AddRow(after.list, "one");
  EXPECT_EQ(GetLong(after.list, 77), 1);
  after.DestroyWindow();
}

class OcxHost : public OcxTest {};

TEST_F(OcxHost, TemplateControlsCarryTheirSettings) {
  // columns of the list as the template wrote them
  CWnd& list = dlg->list;
  PutShort(list, 29, 1);
  EXPECT_STREQ((LPCTSTR)GetText(list, 66), "Phone");
  EXPECT_STREQ((LPCTSTR)GetText(list, 236), "PHON");
  EXPECT_FLOAT_EQ(GetFloat(list, 74), 80.0f);
  PutText(list, 240, "MAIL");
  EXPECT_EQ(GetShort(list, 29), 2);
  // the poster shows the template's picture, stretched over the whole control
  Place(dlg->poster, 10, 10, 60, 40);
  QImage g = Grab(dlg->poster.m_hWnd);
  EXPECT_EQ(CountColor(g, qRgb(0, 0, 255)), 60 * 40);
  // the imprint's colour
  EXPECT_EQ(GetLong(dlg->imprint, 10), long(RGB(236, 232, 253)));
  // settings of any kind are kept as written
  EXPECT_EQ(GetLong(dlg->preset, 197), 12);
  EXPECT_STREQ((LPCTSTR)GetText(dlg->preset, 300), "kept");
}

TEST_F(OcxHost, SettingsRaiseNoEvents) {
  // The preset list selects row 0 in its settings; no handler saw it while the page was built.
  EXPECT_EQ(dlg->Count(IDC_PRESET, 4), 0);
  EXPECT_TRUE(dlg->events.empty());
}

TEST_F(OcxHost, CreateControlByClsid) {
  CWnd made;
  CRect rc(10, 300, 110, 360);
  ASSERT_TRUE(made.CreateControl(kList, "", WS_VISIBLE, rc, dlg, 1050));
  ASSERT_TRUE(::IsWindow(made.m_hWnd));
  EXPECT_EQ(::GetDlgCtrlID(made.m_hWnd), 1050);
  EXPECT_EQ(GetLong(made, 78), -1);
  AddRow(made, "a\tb");
  EXPECT_EQ(GetLong(made, 77), 1);
  // by GUID too
  CLSID id{};
  CLSIDFromString("{4DBFB8CA-9EF9-11D0-8BC4-00AA00B42B7C}", &id);
  CWnd poster;
  EXPECT_TRUE(poster.CreateControl(id, "", WS_VISIBLE, rc, dlg, 1051));
  // a class no control answers to makes no window
  CWnd none;
  EXPECT_FALSE(none.CreateControl("{2EEB2313-5B84-11D1-8918-0020AF131A57}", "", WS_VISIBLE, rc, dlg, 1052));
  EXPECT_EQ(none.m_hWnd, nullptr);
  EXPECT_FALSE(none.CreateControl("not a clsid", "", WS_VISIBLE, rc, dlg, 1053));
  made.DestroyWindow();
  poster.DestroyWindow();
}

// Each parameter type through a property the control keeps as written.
TEST_F(OcxHost, PropertyTypesRoundTrip) {
  CWnd& b = dlg->button;
  PutShort(b, 81, -7);
  EXPECT_EQ(GetShort(b, 81), -7);
  PutLong(b, 92, 123456);
  EXPECT_EQ(GetLong(b, 92), 123456);
  PutFloat(b, 37, -2.0f);
  EXPECT_FLOAT_EQ(GetFloat(b, 37), -2.0f);
  PutBool(b, 115, TRUE);
  EXPECT_TRUE(GetBool(b, 115));
  PutBool(b, 111, FALSE);
  EXPECT_FALSE(GetBool(b, 111));
  PutText(b, -517, "Caption");
  EXPECT_STREQ((LPCTSTR)GetText(b, -517), "Caption");
  // VARIANT parameters and results
  COleVariant v(short(42));
  static const BYTE parms[] = VTS_VARIANT;
  b.InvokeHelper(300, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, (const VARIANT*)&v);
  COleVariant back;
  b.InvokeHelper(300, DISPATCH_PROPERTYGET, VT_VARIANT, (void*)&back, nullptr);
  EXPECT_EQ(back.vt, VT_I2);
  EXPECT_EQ(back.iVal, 42);
  // a result read as another type is converted
  EXPECT_EQ(GetLong(b, 300), 42);
  EXPECT_STREQ((LPCTSTR)GetText(b, 92), "123456");
  // pictures, put and put by reference
  LPDISPATCH pic = SolidPicture(qRgb(255, 0, 0));
  PutPicture(b, -523, pic, false);
  LPDISPATCH got = GetPicture(b, -523);
  EXPECT_EQ(got, pic);
  if (got) got->Release();
  PutPicture(b, -523, nullptr, true);
  EXPECT_EQ(GetPicture(b, -523), nullptr);
  pic->Release();
}

TEST_F(OcxHost, CallsOnWindowsWithoutAControlDoNothing) {
  CWnd none;
  EXPECT_EQ(GetLong(none, 78), 0);
  EXPECT_STREQ((LPCTSTR)GetText(none, 32), "");
  PutLong(none, 78, 3);
  // a method the control does not have leaves the result empty
  short r = 5;
  dlg->list.InvokeHelper(9999, DISPATCH_METHOD, VT_I2, &r, nullptr);
  EXPECT_EQ(r, 0);
}

TEST_F(OcxHost, HandlersGetArgumentsAndChangeThemByReference) {
  // planner event 20 passes the text by reference: the handler's replacement is typed
  CWnd& p = dlg->planner;
  Place(p, 10, 200, 300, 300);
  short id = PlanAdd(p, 0, "0900", "1000", "Old");
  PutShort(p, 112, id);
  dlg->replace20 = "X";
  ::SetFocus(p.m_hWnd);
  SendMessageA(p.m_hWnd, WM_KEYDOWN, VK_F2, 0);
  SendMessageA(p.m_hWnd, WM_KEYDOWN, VK_END, 0);  // F2 selects the whole text: typing would replace it
  SendMessageA(p.m_hWnd, WM_CHAR, 'a', 0);
  const Event* e = dlg->Last(IDC_PLANNER, 20);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->text, "a");
  EXPECT_EQ(e->args[0], id);
  PutShort(p, 113, id);
  EXPECT_STREQ((LPCTSTR)GetText(p, 109), "OldX");
  // the refusal flag set by the handler keeps the text as it was
  dlg->replace20 = nullptr;
  dlg->refuse20 = 1;
  SendMessageA(p.m_hWnd, WM_CHAR, 'b', 0);
  EXPECT_STREQ((LPCTSTR)GetText(p, 109), "OldX");
}

// A derived page's map comes before its base's; a handler of the base still runs for the rest.
class BaseSink : public CDialog {
 public:
  BaseSink() : CDialog(IDD_HOST) {}
  std::vector<std::string> log;

 protected:
  void OnBase() { log.push_back("base"); }
  void OnBaseCombo(long* i) { log.push_back("base combo " + std::to_string(*i)); }
  DECLARE_EVENTSINK_MAP()
};
BEGIN_EVENTSINK_MAP(BaseSink, CDialog)
  ON_EVENT(BaseSink, IDC_BUTTON, -600, OnBase, VTS_NONE)
  ON_EVENT(BaseSink, IDC_COMBO, 6, OnBaseCombo, VTS_PI4)
END_EVENTSINK_MAP()

class DerivedSink : public BaseSink {
 protected:
  void OnDerived() { log.push_back("derived"); }
  DECLARE_EVENTSINK_MAP()
};
BEGIN_EVENTSINK_MAP(DerivedSink, BaseSink)
  ON_EVENT(DerivedSink, IDC_BUTTON, -600, OnDerived, VTS_NONE)
END_EVENTSINK_MAP()

TEST_F(OcxHost, DerivedMapsComeFirst) {
  DerivedSink page;
  ASSERT_TRUE(page.Create(IDD_HOST));
  page.ShowWindow(SW_SHOW);
  HWND button = ::GetDlgItem(page.m_hWnd, IDC_BUTTON);
  HWND combo = ::GetDlgItem(page.m_hWnd, IDC_COMBO);
  CWnd c;
  c.Attach(combo);
  static const BYTE parms[] = VTS_BSTR VTS_VARIANT;
  COleVariant end(short(-1));
  c.InvokeHelper(301, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, "one", (const VARIANT*)&end);
  PutLong(c, 78, 0);
  c.Detach();
  MouseClick(button, POINT{5, 5});
  PumpFor(30);
  ASSERT_EQ(page.log.size(), 2u);
  EXPECT_EQ(page.log[0], "base combo 0");
  EXPECT_EQ(page.log[1], "derived");
  page.DestroyWindow();
}

TEST_F(OcxHost, ControlsWithoutAMapRaiseNothing) {
  // a parent that is no window of the class library
  CWnd made;
  ASSERT_TRUE(made.CreateControl("{3DFEC5B1-029C-11D1-8D8E-0000C004958C}", "B", WS_VISIBLE, CRect(0, 0, 40, 20),
                                 &dlg->imprint, 1060));
  MouseClick(made.m_hWnd, POINT{5, 5});
  PumpFor(30);
  EXPECT_EQ(GetShort(made, 112), 0);
  made.DestroyWindow();
}

// ---- pictures

TEST(OcxPicture, OwningOrNotOwningTheBitmap) {
  QImage img(4, 3, QImage::Format_RGB32);
  img.fill(qRgb(1, 2, 3));
  for (BOOL own : {FALSE, TRUE}) {
    HBITMAP bmp = WinCreateBitmapFromImage(img);
    PICTDESC d{};
    d.cbSizeofstruct = sizeof d;
    d.picType = PICTYPE_BITMAP;
    d.bmp.hbitmap = bmp;
    LPPICTURE pic = nullptr;
    ASSERT_EQ(OleCreatePictureIndirect(&d, IID_IPicture, own, (void**)&pic), S_OK);
    HANDLE h = nullptr;
    pic->get_Handle(&h);
    EXPECT_EQ(h, bmp);
    LONG w = 0, hh = 0;
    pic->get_Width(&w);
    pic->get_Height(&hh);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(hh, 3);
    pic->Release();
    if (own) {
      EXPECT_EQ(GetObjectType(bmp), 0) << "an owning picture deletes its bitmap";
    } else {
      EXPECT_EQ(GetObjectType(bmp), OBJ_BITMAP) << "the bitmap stays the caller's";
      DeleteObject(bmp);
    }
  }
}

TEST(OcxPicture, KeepsItsPixelsAfterTheBitmapGoes) {
  QImage img(2, 2, QImage::Format_RGB32);
  img.fill(qRgb(10, 20, 30));
  HBITMAP bmp = WinCreateBitmapFromImage(img);
  CPictureHolder holder;
  ASSERT_TRUE(holder.CreateFromBitmap(bmp, nullptr, FALSE));
  EXPECT_EQ(holder.GetType(), PICTYPE_BITMAP);
  DeleteObject(bmp);
  LPPICTUREDISP disp = holder.GetPictureDispatch();
  ASSERT_NE(disp, nullptr);
  LPPICTURE pic = nullptr;
  ASSERT_EQ(disp->QueryInterface(IID_IPicture, (void**)&pic), S_OK);
  LONG w = 0;
  pic->get_Width(&w);
  EXPECT_EQ(w, 2);
  pic->Release();
  disp->Release();
}

TEST(OcxPicture, NoBitmapMakesAnEmptyPicture) {
  PICTDESC d{};
  d.cbSizeofstruct = sizeof d;
  d.picType = PICTYPE_BITMAP;
  d.bmp.hbitmap = nullptr;
  LPDISPATCH pic = nullptr;
  ASSERT_EQ(OleCreatePictureIndirect(&d, IID_IDispatch, FALSE, (void**)&pic), S_OK);
  LPPICTURE ip = nullptr;
  ASSERT_EQ(pic->QueryInterface(IID_IPicture, (void**)&ip), S_OK);
  LONG w = -1;
  ip->get_Width(&w);
  EXPECT_EQ(w, 0);
  ip->Release();
  pic->Release();
  d.picType = 77;
  EXPECT_EQ(OleCreatePictureIndirect(&d, IID_IDispatch, FALSE, (void**)&pic), E_INVALIDARG);
  EXPECT_EQ(pic, nullptr);
}

TEST_F(OcxHost, AMissingPictureFileLeavesTheControlWithoutPicture) {
  CWnd& poster = dlg->poster;
  Place(poster, 10, 10, 60, 40);
  HBITMAP bmp = (HBITMAP)LoadImage(nullptr, ".\\Elements\\nothing.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  EXPECT_EQ(bmp, nullptr);
  PICTDESC d{};
  d.cbSizeofstruct = sizeof d;
  d.picType = PICTYPE_BITMAP;
  d.bmp.hbitmap = bmp;
  LPDISPATCH pic = nullptr;
  OleCreatePictureIndirect(&d, IID_IDispatch, FALSE, (void**)&pic);
  PutPicture(poster, 24, pic);
  if (pic) pic->Release();
  PumpFor(20);
  QImage g = Grab(poster.m_hWnd);
  EXPECT_EQ(CountColor(g, qRgb(0, 0, 255)), 0) << "the template's picture is gone and nothing took its place";
  EXPECT_EQ(FindWindowA(nullptr, "Error"), nullptr);
  // and the same for no picture at all
  PutPicture(poster, 24, nullptr);
  EXPECT_EQ(GetPicture(poster, 24), nullptr);
}

TEST_F(OcxHost, APictureFromAFileShows) {
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(qRgb(0, 200, 0));
  ASSERT_TRUE(img.save(QString::fromStdString(install().path("green.bmp")), "BMP"));
  HBITMAP bmp = (HBITMAP)LoadImage(nullptr, ".\\green.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  ASSERT_NE(bmp, nullptr);
  CPictureHolder holder;
  holder.CreateFromBitmap(bmp, nullptr, FALSE);
  LPPICTUREDISP disp = holder.GetPictureDispatch();
  Place(dlg->poster, 10, 10, 30, 20);
  PutPicture(dlg->poster, 24, disp);
  disp->Release();
  PumpFor(20);
  EXPECT_EQ(CountColor(Grab(dlg->poster.m_hWnd), qRgb(0, 200, 0)), 30 * 20);
  DeleteObject(bmp);
}

}  // namespace
