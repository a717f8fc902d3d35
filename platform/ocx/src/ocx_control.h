#pragma once
#include <functional>
// The controls' common ground: one widget per control window (painting only; input comes as
// window messages through the control's window procedure, like the platform's own controls),
// dispatch by id with the arguments in call order, events to the parent's sink map, persisted
// settings, and the pictures they show.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <string>

#include "afxocx.h"
#include "win_qt.h"

namespace ocx {

// Text of the system: UTF-8 bytes.
inline QString ToQ(const char* s) { return WinQString(s ? s : ""); }
std::string FromQ(const QString& s);
QColor ToColor(long colorref);
long FromColor(const QColor& c);

// Picture objects (afxocx.h) and what the controls take from them.
class Picture : public IPicture {
 public:
  Picture(HANDLE handle, SHORT type, bool own, QImage image);
  // A picture whose pixels are made when first shown (a bitmap read from a file).
  Picture(HANDLE handle, SHORT type, bool own, std::function<QImage()> later, QSize size);
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT get_Handle(HANDLE* pHandle) override;
  HRESULT get_Type(SHORT* pType) override;
  HRESULT get_Width(LONG* pWidth) override;
  HRESULT get_Height(LONG* pHeight) override;
  const QImage& image() const;
  QSize size() const { return size_; }

 private:
  ~Picture() override;
  ULONG refs_ = 1;
  HANDLE handle_;
  SHORT type_;
  bool own_;
  mutable QImage image_;
  mutable std::function<QImage()> later_;
  QSize size_;
};
// The image a dispatch object shows; a null image for anything that is not a picture of ours.
QImage PictureImage(IDispatch* disp);
// A picture of an image (a persisted setting), owning nothing but its pixels.
IDispatch* NewPicture(const QImage& image);

// A counted reference to a picture kept by a control.
class PictureRef {
 public:
  PictureRef() = default;
  ~PictureRef() { reset(nullptr); }
  PictureRef(const PictureRef& o) { reset(o.disp_); }
  PictureRef& operator=(const PictureRef& o) {
    reset(o.disp_);
    return *this;
  }
  void reset(IDispatch* d);
  IDispatch* get() const { return disp_; }
  // The pixels, made when first asked for.
  const QImage& image() const;
  bool empty() const { return size_.isEmpty(); }

 private:
  IDispatch* disp_ = nullptr;
  mutable QImage image_;
  mutable bool made_ = false;
  QSize size_;
};

// Arguments of a dispatch call.
long ArgLong(const VARIANT* args, int count, int i, long fallback = 0);
double ArgDouble(const VARIANT* args, int count, int i, double fallback = 0);
QString ArgText(const VARIANT* args, int count, int i);
IDispatch* ArgDispatch(const VARIANT* args, int count, int i);
bool HasArg(const VARIANT* args, int count, int i);  // present and not empty or missing

void SetShort(VARIANT* r, long v);
void SetLong(VARIANT* r, long v);
void SetFloat(VARIANT* r, double v);
void SetBool(VARIANT* r, bool v);
void SetText(VARIANT* r, const QString& s);
void SetDispatch(VARIANT* r, IDispatch* d);  // adds a reference

// Properties kept as written: each its own variant, read back as it was put.
class PropertyBag {
 public:
  PropertyBag() = default;
  ~PropertyBag();
  PropertyBag(const PropertyBag& o);
  PropertyBag& operator=(const PropertyBag& o);
  void Put(DISPID id, const VARIANT& value);
  bool Get(DISPID id, VARIANT* result) const;  // result empty when not there
  bool Has(DISPID id) const { return values_.count(id) != 0; }

 private:
  std::map<DISPID, VARIANT> values_;
};

inline bool IsGet(WORD flags) { return (flags & DISPATCH_PROPERTYGET) != 0; }
inline bool IsPut(WORD flags) { return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0; }
inline bool IsMethod(WORD flags) { return (flags & DISPATCH_METHOD) != 0; }

// One control window's state and its widget.
class Control : public QWidget {
 public:
  Control(HWND hwnd, QWidget* parent);
  ~Control() override;
  HWND hwnd() const { return hwnd_; }

  // A method or property by dispatch id; args in call order. Properties a control does not
  // know are kept as written and read back; unknown methods fail.
  virtual HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result);
  // Messages of the control's window; the default is the window layer's.
  virtual LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);

  // Applies the persisted settings of a template, raising no events.
  void ApplySettings(const WinOcxProp* props, int count);
  virtual void AfterSettings() {}
  void Detach() { hwnd_ = nullptr; }

 protected:
  // Raises an event: the parent's handler runs now; by-reference arguments may come back changed.
  // FALSE when the control is gone afterwards (the handler destroyed it): touch nothing then.
  bool Fire(DISPID id, VARIANT* args = nullptr, int count = 0);
  bool Loading() const { return loading_ > 0; }
  // The font the control draws with: the window's font, at pointSize when given.
  QFont TextFont(double pointSize = 0, bool bold = false) const;
  // Properties kept as written.
  HRESULT Stored(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result);
  bool Enabled() const;
  void TakeFocus();

  HFONT font_ = nullptr;

 private:
  HWND hwnd_;
  int loading_ = 0;
  PropertyBag stored_;
};

// The control of a window, NULL for none.
Control* FromHwnd(HWND hwnd);
bool IsControlClsid(const char* clsid);

// Registers one control class: its window class (drawn by T's widget) and its CLSID's factory.
typedef Control* (*ControlMaker)(HWND hwnd, QWidget* parent);
void RegisterControl(const char* clsid, const char* windowClass, ControlMaker make, LPCSTR cursor);
void RegisterAllControls();

// The registrations of each control module.
void RegisterPoster();
void RegisterButton();
void RegisterList();
void RegisterCombo();
void RegisterCalendar();
void RegisterPlanner();
void RegisterImprint();

}  // namespace ocx
