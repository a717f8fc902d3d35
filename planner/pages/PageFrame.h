#pragma once
// The frame as the pages see it: the two fixed splitters that hold every page at once, the
// one place that lays a page out over the whole client area, and the page menus.
#include <afxext.h>

#include "planner/pages/FixedSplitterWnd.h"
#include "planner/pages/page_ids.h"

class CPageFrame : public CFrameWnd {
  DECLARE_DYNAMIC(CPageFrame)

 public:
  FixedSplitterWnd m_wndSplitCols;  // 1 row x 3 columns, the frame's first pane
  FixedSplitterWnd m_wndSplitRows;  // 3 rows x 1 column, in column 0 of m_wndSplitCols

  // Widens the page's pane to the client area, at least sizeMin, shrinks the others to nothing
  // and recalculates the splitters; returns the size the page is laid out at. The calendar
  // widens outer column 1 only and leaves the inner rows as they are.
  CSize ShowPage(PlovPage nPage, CSize sizeMin);
  // The client area the pages share, also while the shown page's own pane is still collapsed.
  CSize PageArea() const;

  // The address of the page a browser page shows; the frame has no address bar to put it in.
  void SetUrlText(LPCTSTR lpszUrl);

  // Each page's menu becomes the frame's menu bar.
  void SetJrnlMenu();
  void SetAdBkMenu();
  void SetPlnrMenu();
  void SetCaldMenu();

 protected:
  void SetPageMenu(UINT nIDMenu);
  DECLARE_MESSAGE_MAP()
};
