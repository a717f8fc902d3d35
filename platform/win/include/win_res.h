#pragma once
// The program's resources (tables made at build time by plov_rc from its resource script),
// menus, accelerators and the dialog manager.
//
// One module per program: every HINSTANCE that is not NULL, and NULL itself where the
// platform takes NULL as the program, names it. Resource ids are numbers (MAKEINTRESOURCE).
#include "win_user.h"
#include "win_gdi.h"

DECLARE_HANDLE(HRSRC);

// ---------------------------------------------------------------- tables of the compiler
// Types of an ActiveX control's persisted property (see tools/rc/README.md).
enum WinOcxType {
  WIN_OCX_EMPTY = 0,
  WIN_OCX_SHORT = 1,
  WIN_OCX_LONG = 2,
  WIN_OCX_FLOAT = 3,
  WIN_OCX_BOOL = 4,
  WIN_OCX_STRING = 5,
  WIN_OCX_PICTURE = 6,  // data/size: a BMP file; text: its name in the script
  WIN_OCX_VARIANT = 7   // variantType says what it holds (EMPTY, SHORT, LONG, FLOAT, BOOL, STRING)
};

// One persisted property write; a control's writes are kept in script order.
struct WinOcxProp {
  LONG dispid;
  int type;
  int variantType;
  LONG lVal;     // SHORT, LONG, BOOL (0 or 1)
  float fltVal;  // FLOAT
  const char* text;
  const BYTE* data;
  DWORD size;
};

struct WinDlgItemTemplate {
  const char* className;  // "Button", "Edit", "Static", "ListBox", "ComboBox", "msctls_trackbar32",
                          // "SysDateTimePick32", or an ActiveX control's "{CLSID}"
  const char* text;
  int textOrdinal;  // icon or bitmap resource shown by a static in place of text; 0 = none
  int id;
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;  // dialog units
  const WinOcxProp* props;
  int propCount;
};

struct WinDialogTemplate {
  int id;
  BOOL ex;  // DIALOGEX
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;  // dialog units
  const char* caption;
  int menuId;             // 0 = none
  const char* className;  // NULL = the dialog class
  WORD pointSize;         // with DS_SETFONT
  const char* faceName;
  WORD weight;
  BYTE italic;
  BYTE charSet;
  const WinDlgItemTemplate* items;
  int itemCount;
};
typedef WinDialogTemplate DLGTEMPLATE;
typedef const WinDialogTemplate* LPCDLGTEMPLATEA;
typedef const WinDialogTemplate* LPCDLGTEMPLATE;

struct WinMenuItemTemplate {
  const char* text;
  UINT id;
  UINT flags;  // MF_* (MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, ...)
  const WinMenuItemTemplate* children;
  int childCount;
};
struct WinMenuTemplate {
  int id;
  BOOL ex;
  const WinMenuItemTemplate* items;
  int itemCount;
};

struct WinStringTemplate {
  UINT id;
  const char* text;
};

struct WinAccelTemplate {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
struct WinAccelTableTemplate {
  int id;
  const WinAccelTemplate* entries;
  int count;
};

struct WinBlobTemplate {  // BITMAP: a BMP file; ICON: an ICO file
  int id;
  const BYTE* data;
  DWORD size;
};

struct WinResourceTables {
  const WinDialogTemplate* dialogs;
  int dialogCount;
  const WinMenuTemplate* menus;
  int menuCount;
  const WinStringTemplate* strings;
  int stringCount;
  const WinAccelTableTemplate* accels;
  int accelCount;
  const WinBlobTemplate* bitmaps;
  int bitmapCount;
  const WinBlobTemplate* icons;
  int iconCount;
};

// Called by the generated tables at static initialisation; several scripts in one program
// merge (the first definition of an id wins).
void WinRegisterResources(const WinResourceTables* tables);
// Forgets every registered table, so a test can start from the resources it registers itself
// even where the program's own script is linked in.
void WinClearResources();

const WinDialogTemplate* WinFindDialog(int id);
const WinMenuTemplate* WinFindMenuTemplate(int id);
const WinBlobTemplate* WinFindBitmap(int id);
const WinBlobTemplate* WinFindIcon(int id);
// The dialog template's control with this id, NULL for none.
const WinDlgItemTemplate* WinFindDialogItem(const WinDialogTemplate* dialog, int id);

// ---------------------------------------------------------------- resource access
#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)

// RT_DIALOG locks to a WinDialogTemplate, RT_MENU to a WinMenuTemplate, RT_ACCELERATOR to a
// WinAccelTableTemplate, RT_BITMAP to the bitmap without its file header (the DIB), RT_ICON and
// RT_GROUP_ICON to the ICO file.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC res);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC res);
BOOL FreeResource(HGLOBAL data);

// Copies the string into buf, cut to max-1 characters and terminated, and returns the number of
// characters copied; 0 (and an empty buf) when there is no such string. max 0 stores a pointer
// to the read-only text in *buf and returns its length, as the platform does.
int LoadStringA(HINSTANCE inst, UINT id, LPSTR buf, int max);

// ---------------------------------------------------------------- menus
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_SYSMENU 0x00002000L
#define MF_HELP 0x00004000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_MOUSESELECT 0x00008000L
#define MF_END 0x00000080L

#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x00002000L
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
HMENU LoadMenuA(HINSTANCE inst, LPCSTR name);
HMENU LoadMenuIndirectA(const WinMenuTemplate* tmpl);
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys a popup it removes
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // leaves a popup alive
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int pos);  // -1 for a popup or no item
HMENU GetSubMenu(HMENU menu, int pos);
int GetMenuStringA(HMENU menu, UINT item, LPSTR buf, int max, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);   // previous MF_CHECKED state, -1 none
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);  // previous state, -1 none
UINT GetMenuState(HMENU menu, UINT item, UINT flags);     // -1 none; popups: count in high byte
BOOL SetMenu(HWND hwnd, HMENU menu);  // shows the menu as the window's menu bar
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);
// Modal: returns the chosen id with TPM_RETURNCMD (0 for none), otherwise posts WM_COMMAND to
// the owner and returns TRUE when something was chosen.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

// ---------------------------------------------------------------- accelerators
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
typedef ACCEL* LPACCEL;

HACCEL LoadAcceleratorsA(HINSTANCE inst, LPCSTR name);
HACCEL CreateAcceleratorTableA(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL accel);
// A key message matching an entry sends WM_COMMAND (id, 1) to hwnd and returns TRUE.
int TranslateAcceleratorA(HWND hwnd, HACCEL accel, LPMSG msg);

// ---------------------------------------------------------------- the dialog manager
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_3DLOOK 0x04L
#define DS_FIXEDSYS 0x08L
#define DS_NOFAILCREATE 0x10L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
#define DC_HASDEFID 0x534B

#define WC_DIALOG "#32770"

// The message filter runs every message of the dialog manager's and the popup menu's modal
// loops before anything else; returning TRUE consumes the message. The class library hooks
// its pre-translation here.
#define MSGF_DIALOGBOX 0
#define MSGF_MENU 2
typedef BOOL (*WinMessageFilter)(MSG* msg, int code);
void WinSetMessageFilter(WinMessageFilter filter);

HWND CreateDialogParamA(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParamA(HINSTANCE inst, LPCDLGTEMPLATEA tmpl, HWND parent, DLGPROC proc,
                                LPARAM param);
INT_PTR DialogBoxParamA(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParamA(HINSTANCE inst, LPCDLGTEMPLATEA tmpl, HWND parent, DLGPROC proc,
                                LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcA(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buf, int max);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// ---------------------------------------------------------------- ANSI names
#define FindResource FindResourceA
#define LoadString LoadStringA
#define LoadMenu LoadMenuA
#define LoadMenuIndirect LoadMenuIndirectA
#define AppendMenu AppendMenuA
#define InsertMenu InsertMenuA
#define ModifyMenu ModifyMenuA
#define GetMenuString GetMenuStringA
#define LoadAccelerators LoadAcceleratorsA
#define CreateAcceleratorTable CreateAcceleratorTableA
#define TranslateAccelerator TranslateAcceleratorA
#define CreateDialogParam CreateDialogParamA
#define CreateDialogIndirectParam CreateDialogIndirectParamA
#define DialogBoxParam DialogBoxParamA
#define DialogBoxIndirectParam DialogBoxIndirectParamA
#define CreateDialogA(i, n, p, f) CreateDialogParamA(i, n, p, f, 0)
#define CreateDialog CreateDialogA
#define CreateDialogIndirectA(i, t, p, f) CreateDialogIndirectParamA(i, t, p, f, 0)
#define CreateDialogIndirect CreateDialogIndirectA
#define DialogBoxA(i, n, p, f) DialogBoxParamA(i, n, p, f, 0)
#define DialogBox DialogBoxA
#define DialogBoxIndirectA(i, t, p, f) DialogBoxIndirectParamA(i, t, p, f, 0)
#define DialogBoxIndirect DialogBoxIndirectA
#define DefDlgProc DefDlgProcA
#define IsDialogMessage IsDialogMessageA
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA
#define SendDlgItemMessage SendDlgItemMessageA
