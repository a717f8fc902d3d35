#pragma once
// The about box: the program's title, version and legal notices.
#include <afxwin.h>

#include "planner/res/resource.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  enum { IDD = IDD_ABOUTBOX };

 protected:
  DECLARE_MESSAGE_MAP()
};
