// Picture objects: bitmaps and icons as the controls show them.
#include "platform/ocx/src/ocx_control.h"

// Wraps bitmap and icon handles in reference-counted picture objects that carry their pixels as a
// QImage. OleCreatePictureIndirect builds them from a descriptor; the Create calls of
// CPictureHolder go through it and keep one reference in m_pPict. Controls hold a picture through
// PictureRef, which takes the size at once but asks for the pixels on the first image() call, when
// a bitmap's conversion runs too.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IPicture = {0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
const IID IID_IPictureDisp = {0x7BF80981, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

namespace ocx {

Picture::Picture(HANDLE handle, SHORT type, bool own, QImage image)
    : handle_(handle), type_(type), own_(own), image_(std::move(image)), size_(image_.size()) {}

Picture::Picture(HANDLE handle, SHORT type, bool own, std::function<QImage()> later, QSize size)
    : handle_(handle), type_(type), own_(own), later_(std::move(later)), size_(size) {}

// Runs later_ on the first call and clears it, so the conversion happens once. The reference
// points into this object and is good only while the picture is held.
const QImage& Picture::image() const {
  if (later_) {
    image_ = later_();
    later_ = nullptr;
  }
  return image_;
}

// Reached only through Release. A handle that is not owned is left to whoever made it.
Picture::~Picture() {
  if (!own_ || !handle_) return;
  if (type_ == PICTYPE_BITMAP)
    DeleteObject(HGDIOBJ(handle_));
  else if (type_ == PICTYPE_ICON)
    DestroyIcon(HICON(handle_));
}

HRESULT Picture::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IPicture || riid == IID_IPictureDisp) {
    *ppv = static_cast<IPicture*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG Picture::AddRef() { return ++refs_; }

ULONG Picture::Release() {
  ULONG n = --refs_;
  if (n == 0) delete this;
  return n;
}

HRESULT Picture::get_Handle(HANDLE* p) {
  if (!p) return E_POINTER;
  *p = handle_;
  return S_OK;
}

HRESULT Picture::get_Type(SHORT* p) {
  if (!p) return E_POINTER;
  *p = type_;
  return S_OK;
}

HRESULT Picture::get_Width(LONG* p) {
  if (!p) return E_POINTER;
  *p = size_.width();
  return S_OK;
}

HRESULT Picture::get_Height(LONG* p) {
  if (!p) return E_POINTER;
  *p = size_.height();
  return S_OK;
}

QImage PictureImage(IDispatch* disp) {
  auto* p = dynamic_cast<Picture*>(disp);
  return p ? p->image() : QImage();
}

// Reads the stored size without making the pixels.
static QSize PictureSize(IDispatch* disp) {
  auto* p = dynamic_cast<Picture*>(disp);
  return p ? p->size() : QSize();
}

// The caller gets the one reference the object starts with and must release it; PictureRef::reset
// adds its own on top.
IDispatch* NewPicture(const QImage& image) {
  return new Picture(nullptr, image.isNull() ? SHORT(PICTYPE_NONE) : SHORT(PICTYPE_BITMAP), false, image);
}

void PictureRef::reset(IDispatch* d) {
  // Self-assignment stops here, which also keeps pixels that were already made.
  if (d == disp_) return;
  if (d) d->AddRef();
  if (disp_) disp_->Release();
  disp_ = d;
  image_ = QImage();
  made_ = false;
  size_ = PictureSize(d);
}

const QImage& PictureRef::image() const {
  // A flag rather than a null test: something that is not our picture yields a null image, and
  // that answer is kept too.
  if (!made_) {
    image_ = PictureImage(disp_);
    made_ = true;
  }
  return image_;
}

}  // namespace ocx

HRESULT OleCreatePictureIndirect(LPPICTDESC desc, REFIID riid, BOOL fOwn, LPVOID* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  SHORT type = PICTYPE_NONE;
  HANDLE handle = nullptr;
  QImage image;
  if (desc && desc->picType == PICTYPE_BITMAP) {
    type = PICTYPE_BITMAP;
    handle = desc->bmp.hbitmap;
    BITMAP bm{};
    // A handle that does not read as a bitmap falls through to the end: still PICTYPE_BITMAP, but
    // with a null image and size 0 x 0.
    if (handle && GetObjectType(HGDIOBJ(handle)) == OBJ_BITMAP &&
        GetObjectA(HGDIOBJ(handle), sizeof bm, &bm) != 0) {
      // The pixels are made when the picture is first shown.
      auto* p = new ocx::Picture(handle, type, fOwn != FALSE, WinBitmapImageLater(desc->bmp.hbitmap),
                                 QSize(int(bm.bmWidth), int(bm.bmHeight)));
      HRESULT hr = p->QueryInterface(riid, out);
      // The count goes 1, 2, 1, leaving the caller's reference. If riid is refused it goes 1, 0:
      // the picture is deleted, and with fOwn set its handle too.
      p->Release();
      return hr;
    }
  } else if (desc && desc->picType == PICTYPE_ICON) {
    type = PICTYPE_ICON;
    handle = desc->icon.hicon;
    if (handle) image = WinIconImage(desc->icon.hicon);
  } else if (desc && desc->picType != UINT(PICTYPE_NONE) && desc->picType != UINT(PICTYPE_UNINITIALIZED)) {
    // A null descriptor and the two empty types give an empty picture of type PICTYPE_NONE; other
    // types are refused.
    return E_INVALIDARG;
  }
  auto* p = new ocx::Picture(handle, type, fOwn != FALSE, image);
  HRESULT hr = p->QueryInterface(riid, out);
  p->Release();
  return hr;
}

// ---------------------------------------------------------------------------------------------

CPictureHolder::CPictureHolder() : m_pPict(nullptr) {}

CPictureHolder::~CPictureHolder() {
  if (m_pPict) m_pPict->Release();
}

// The new picture is made before the old one is released, so a failure leaves the holder as it
// was.
static BOOL HoldNew(CPictureHolder* h, PICTDESC* d, BOOL own) {
  LPPICTURE p = nullptr;
  if (FAILED(OleCreatePictureIndirect(d, IID_IPicture, own, reinterpret_cast<void**>(&p))) || !p) return FALSE;
  if (h->m_pPict) h->m_pPict->Release();
  h->m_pPict = p;
  return TRUE;
}

BOOL CPictureHolder::CreateEmpty() {
  PICTDESC d{};
  d.cbSizeofstruct = sizeof d;
  d.picType = PICTYPE_NONE;
  return HoldNew(this, &d, FALSE);
}

BOOL CPictureHolder::CreateFromBitmap(HBITMAP hbm, HPALETTE hpal, BOOL own) {
  PICTDESC d{};
  d.cbSizeofstruct = sizeof d;
  d.picType = PICTYPE_BITMAP;
  d.bmp.hbitmap = hbm;
  d.bmp.hpal = hpal;
  return HoldNew(this, &d, own);
}

BOOL CPictureHolder::CreateFromBitmap(CBitmap* bitmap, CPalette* pal, BOOL own) {
  // Both handles are read before Detach, after which the CBitmap no longer has one to give.
  HBITMAP hbm = bitmap ? HBITMAP(bitmap->GetSafeHandle()) : nullptr;
  HPALETTE hpal = pal ? HPALETTE(pal->GetSafeHandle()) : nullptr;
  // Taking the handle over: the CBitmap lets go of it.
  if (own && bitmap) bitmap->Detach();
  return CreateFromBitmap(hbm, hpal, own);
}

BOOL CPictureHolder::CreateFromBitmap(UINT id) {
  HBITMAP hbm = LoadBitmapA(nullptr, MAKEINTRESOURCEA(id));
  return CreateFromBitmap(hbm, nullptr, TRUE);
}

BOOL CPictureHolder::CreateFromIcon(HICON icon, BOOL own) {
  PICTDESC d{};
  d.cbSizeofstruct = sizeof d;
  d.picType = PICTYPE_ICON;
  d.icon.hicon = icon;
  return HoldNew(this, &d, own);
}

// With no picture held this is PICTYPE_UNINITIALIZED; after CreateEmpty it is PICTYPE_NONE.
short CPictureHolder::GetType() {
  SHORT t = PICTYPE_UNINITIALIZED;
  if (m_pPict) m_pPict->get_Type(&t);
  return t;
}

// The caller gets its own reference and must release it.
LPPICTUREDISP CPictureHolder::GetPictureDispatch() {
  if (m_pPict) m_pPict->AddRef();
  return m_pPict;
}

void CPictureHolder::SetPictureDispatch(LPPICTUREDISP disp) {
  LPPICTURE p = nullptr;
  // QueryInterface adds the reference the holder keeps. It comes before the release, so passing in
  // the picture already held does not destroy it. A null disp empties the holder.
  if (disp) disp->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&p));
  if (m_pPict) m_pPict->Release();
  m_pPict = p;
}
