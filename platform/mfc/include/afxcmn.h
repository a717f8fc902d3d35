/*
 * Declares two control windows derived from CWnd: one holds an integer position inside a settable
 * range, the other exchanges its date and time as SYSTEMTIME, COleDateTime or CTime.
 */
#pragma once
// The common controls' classes: trackbar and date-time picker.
#include <afxwin.h>
#include <afxdisp.h>

class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetPos() const;
  void SetPos(int nPos);
  int GetRangeMin() const;
  int GetRangeMax() const;
  void GetRange(int& nMin, int& nMax) const;
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
  void SetTicFreq(int nFreq);
  int GetPageSize() const;
  int SetPageSize(int nSize);
  int GetLineSize() const;
  int SetLineSize(int nSize);
};

class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)
 public:
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // GDT_VALID with a time, GDT_NONE when the picker shows none
  DWORD GetTime(LPSYSTEMTIME pTimeDest) const;
  BOOL GetTime(COleDateTime& timeDest) const;
  BOOL GetTime(CTime& timeDest) const;
  // SetTime() with no argument picks this overload, as it has the default; a bare nullptr matches
  // the CTime pointer equally well, so it needs a cast.
  BOOL SetTime(const SYSTEMTIME* pTimeNew = nullptr);
  BOOL SetTime(const COleDateTime& timeNew);
  BOOL SetTime(const CTime* pTimeNew);
};
