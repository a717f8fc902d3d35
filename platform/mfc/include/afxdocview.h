#pragma once
// The class library's views with scrolling and forms, the static splitter window and the
// frame's control bars (the status bar).
#include <afxwin.h>

#include <vector>

class QScrollBar;

// Scroll bars and their requests (the window system's numbers).
#ifndef SB_HORZ
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8
#endif

// Control-bar styles
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_TOP (CBRS_ALIGN_TOP)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM)
#define CBRS_NOALIGN 0x00000000L
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_OWNERDRAW 0x1000
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

// ---------------------------------------------------------------------------------------------
// A view whose content is larger than its window: a total size in a mapping mode, the window's
// own scroll bars where the window is smaller, and a scroll position that moves the content
// (child windows included).
class CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
 public:
  static const SIZE sizeDefault;  // (0, 0): a tenth of the total per page, a tenth of that per line

  // Sizes in the mapping mode's logical units; the bars follow at once.
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                      const SIZE& sizeLine = sizeDefault);
  CPoint GetScrollPosition() const;        // logical units
  CPoint GetDeviceScrollPosition() const;  // pixels
  void ScrollToPosition(POINT pt);         // logical units; the content moves
  CSize GetTotalSize() const { return m_totalLog; }
  void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
  int GetMapMode() const { return m_nMapMode; }

  // The window scroll bars' own positions (pixels). Setting one moves the thumb only: the
  // content is not scrolled, as the platform's scroll bars behave.
  int GetScrollPos(int nBar) const;
  int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
  void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
  // Whether the window shows the bar now.
  BOOL IsScrollBarShown(int nBar) const;

  virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
  virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnInitialUpdate() override;

 protected:
  CScrollView();
  ~CScrollView() override;

  void ScrollToDevicePosition(POINT ptDev);
  void UpdateBars();

  int m_nMapMode;
  CSize m_totalLog;
  CSize m_totalDev;
  CSize m_pageDev;
  CSize m_lineDev;
  CPoint m_ptScroll;  // device scroll position
  BOOL m_bBarH, m_bBarV;
  BOOL m_bInsideUpdate;
  QScrollBar* m_pBarH;
  QScrollBar* m_pBarV;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void PlaceBars();
  void DropBars();
  friend class CScrollViewBars;
};

// ---------------------------------------------------------------------------------------------
// A view made from a dialog template: the template's controls are its children, dialog keys
// work among them, and data exchange binds them to members (at the initial update).
class CFormView : public CScrollView {
  DECLARE_DYNAMIC(CFormView)
 public:
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID, CCreateContext* pContext = nullptr) override;
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  LPCTSTR m_lpszTemplateName;

 protected:
  explicit CFormView(LPCTSTR lpszTemplateName);
  explicit CFormView(UINT nIDTemplate);
  void OnDraw(CDC* pDC) override {}
  DECLARE_MESSAGE_MAP()

 private:
  friend INT_PTR CALLBACK AfxFormViewDlgProc(HWND, UINT, WPARAM, LPARAM);
};

// ---------------------------------------------------------------------------------------------
// A splitter window: panes in rows and columns, bars between them that the user drags to move
// a pane's edge. A static splitter has a fixed number of panes made at creation.
class CSplitterWnd : public CWnd {
  DECLARE_DYNAMIC(CSplitterWnd)
 public:
  CSplitterWnd();
  ~CSplitterWnd() override;

  // Up to 16 rows and 16 columns. Pane (row, col) is the child with IdFromRowCol.
  virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                            UINT nID = AFX_IDW_PANE_FIRST);
  // A view of the class in pane (row, col); its size becomes the column's and row's ideal size.
  virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nCols; }
  // The current size and the minimum.
  void GetRowInfo(int row, int& cyCur, int& cyMin) const;
  void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
  // The size the row or column gets at the next layout (RecalcLayout); one whose ideal size is
  // 0 or below its minimum takes no room at all.
  void SetRowInfo(int row, int cyIdeal, int cyMin);
  void SetColumnInfo(int col, int cxIdeal, int cxMin);

  CWnd* GetPane(int row, int col) const;
  BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);
  int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
  virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
  virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

  // Lays the panes and bars out in the window from the rows' and columns' sizes: each gets its
  // ideal size while there is room, the last one what is left.
  virtual void RecalcLayout();

  // Where the bars are now (client coordinates); for painting and hit testing.
  int GetBarCount() const { return (int)m_bars.size(); }
  CRect GetBarRect(int i) const { return m_bars[(size_t)i].rect; }

  static const int c_cxSplitter = 6;  // bar thickness in pixels

 protected:
  struct CRowColInfo {
    int nMinSize;
    int nIdealSize;
    int nCurSize;
  };
  struct Bar {
    CRect rect;
    BOOL bColumn;  // a bar between columns (moved left and right)
    int nIndex;    // the row or column before it
  };

  int HitTestBar(CPoint pt) const;  // index into m_bars, -1 none
  void StartTracking(int nBar, CPoint pt);
  void StopTracking(BOOL bAccept, CPoint pt);

  int m_nRows, m_nCols;
  CRowColInfo* m_pRowInfo;
  CRowColInfo* m_pColInfo;
  std::vector<Bar> m_bars;
  BOOL m_bTracking;
  int m_nTrackBar;
  CPoint m_ptTrackStart;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnCancelMode();
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------------------
// Bars along the frame's edges: the frame's layout gives each its strip first, the views the
// rest.
class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  // The bar's size along an edge of the given length.
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) = 0;
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }

 protected:
  CControlBar();
  DWORD m_dwStyle;
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {}
  DECLARE_MESSAGE_MAP()
};

// The status bar: a message pane and indicator panes, each showing the string of its id;
// the key indicators ("CAP", "NUM", "SCRL") show while their key is toggled on.
class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  CStatusBar();
  ~CStatusBar() override;

  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                      UINT nID = AFX_IDW_STATUS_BAR);
  // ID_SEPARATOR makes a pane without a string (the message pane when first).
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int GetCount() const { return (int)m_panes.size(); }
  UINT GetItemID(int nIndex) const;
  int CommandToIndex(UINT nIDFind) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  CString GetPaneText(int nIndex) const;
  BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
  // Whether the pane shows its text (an indicator whose command is disabled shows none).
  BOOL IsPaneEnabled(int nIndex) const;
  void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
  void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

 protected:
  struct Pane {
    UINT nID;
    UINT nStyle;
    int cxText;
    CString strText;
    BOOL bEnabled;
  };
  std::vector<Pane> m_panes;
  HFONT m_hFont;
  int m_cyBar;

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void Layout(std::vector<CRect>& rects) const;
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()
  friend class CStatusCmdUI;
};

// Lays out the frame's control bars along its edges and moves the pane nIDLeftOver (the views)
// over what is left of the client area. The frame's RecalcLayout runs it.
void AFXAPI AfxRepositionBars(CWnd* pParent, UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver);

// The window system's display changes reach every top-level window as WM_DISPLAYCHANGE
// (bits per pixel, width and height of the new screen). Safe to call more than once.
void AFXAPI AfxWatchDisplayChanges();
