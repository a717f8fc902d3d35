#pragma once
// The class library's DAO classes over our SQLite engine (dao_core.h): a database object per
// file, recordsets that are dynasets over one table, field exchange into members, and the
// engine's errors as CDaoException.
//
// How the engine behaves where the system relies on it:
// - A recordset constructed without a database opens a connection of its own on
//   GetDefaultDBName() at Open; closing the recordset closes that connection, and closing a
//   database closes every recordset opened on it. Open reopens a closed database.
// - The rows are those of the table in table order. Their keys are read at Open and Requery;
//   the values of a row are read fresh whenever it becomes current (rows are fetched in
//   windows, used only while no connection has written to the file since). Rows added through this
//   recordset join its end; rows added elsewhere appear after Requery.
// - FindFirst/FindNext/FindPrev/FindLast/Find take filters such as "ID = 5",
//   "StartDate=20240105 AND TaskIden=3" or "[SortValu ] >= 2 OR [Last Name] = 'O''Hara'":
//   field names (bracketed when they hold blanks), = <> < > <= >=, IS [NOT] NULL, AND, OR,
//   NOT, parentheses, numbers and quoted texts. The values are bound, never made part of a
//   statement; a filter that does not parse raises CDaoException. When nothing matches the
//   position stays where it was and the call returns FALSE.
// - SetFieldValue converts text to the column's type; an empty text is stored as null. A
//   text of any length is stored whole.
// - Every Update is one transaction in a rollback journal with full syncs: a change that
//   Update returned from is in the database file itself, so copying the file alone copies it.
#include <afx.h>
#include <afxdisp.h>

#include <memory>
#include <vector>

#include "platform/dao/dao_core.h"

class CDaoRecordset;
class CDaoFieldExchange;

// Open types and options of recordsets.
#define dbOpenTable 1
#define dbOpenDynaset 2
#define dbOpenSnapshot 4
#define dbReadOnly 4
#define AFX_DAO_USE_DEFAULT_TYPE (-1)

// Find types.
#define AFX_DAO_NEXT 1
#define AFX_DAO_PREV 2
#define AFX_DAO_FIRST 3
#define AFX_DAO_LAST 4

// Edit modes.
#define dbEditNone 0
#define dbEditInProgress 1
#define dbEditAdd 2

// Field exchange.
#define AFX_DAO_ENABLE_FIELD_CACHE 0x01
#define AFX_DAO_DISABLE_FIELD_CACHE 0x02
#define AFX_DAO_TEXT_DEFAULT_SIZE 255

// CDaoException::m_nAfxDaoError: the class library's own error kinds; engine errors are in
// m_pErrorInfo.
#define NO_AFX_DAO_ERROR 0
#define AFX_DAO_ERROR_DFX_BIND 2
#define AFX_DAO_ERROR_OBJECT_NOT_OPEN 3

struct CDaoErrorInfo {
  long m_lErrorCode = 0;
  CString m_strSource;
  CString m_strDescription;
  CString m_strHelpFile;
  long m_lHelpContext = 0;
};

class CDaoException : public CException {
  DECLARE_DYNAMIC(CDaoException)
 public:
  CDaoException();
  ~CDaoException() override;

  // The engine keeps one error per failure.
  short GetErrorCount() { return m_pErrorInfo ? 1 : 0; }
  void GetErrorInfo(int nIndex) {}
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) override;

  CDaoErrorInfo* m_pErrorInfo;
  SCODE m_scode;
  int m_nAfxDaoError;
};

// Throws a CDaoException with the engine's error number and description.
[[noreturn]] void AFXAPI AfxThrowDaoException(int nAfxDaoError = NO_AFX_DAO_ERROR, SCODE scode = S_OK);
[[noreturn]] void AfxThrowDaoEngineError(long lErrorCode, LPCTSTR lpszDescription);

class CDaoDatabase : public CObject {
  DECLARE_DYNAMIC(CDaoDatabase)
 public:
  CDaoDatabase();
  ~CDaoDatabase() override;

  // lpszName is a path of the system (".\Baks\Telvo.Tlx"); the file must exist and be a
  // database. A file that is not one is left as it was.
  virtual void Open(LPCTSTR lpszName, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE, LPCTSTR lpszConnect = _T(""));
  virtual void Close();
  BOOL IsOpen() const { return m_pConnection != nullptr; }
  BOOL CanUpdate();
  CString GetName();

  // The engine's connection (for the recordsets opened on this database).
  const std::shared_ptr<dao::Connection>& GetConnection() const { return m_pConnection; }

 private:
  friend class CDaoRecordset;
  std::shared_ptr<dao::Connection> m_pConnection;
  CString m_strName;
  std::vector<CDaoRecordset*> m_recordsets;
};

class CDaoFieldExchange {
 public:
  enum FieldType { none = 0, outputColumn = 1, param = 2 };
  enum DFX_Operation { BindField = 0, MaxDFXOperation };

  explicit CDaoFieldExchange(UINT nOperation, CDaoRecordset* prs) : m_nOperation(nOperation), m_prs(prs) {}
  void SetFieldType(UINT nFieldType) { m_nFieldType = nFieldType; }
  BOOL IsValidOperation() const { return m_nFieldType == outputColumn; }

  UINT m_nOperation;
  CDaoRecordset* m_prs;
  UINT m_nFieldType = none;
};

void AFXAPI DFX_Long(CDaoFieldExchange* pFX, LPCTSTR lpszName, LONG& value, DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void AFXAPI DFX_Long(CDaoFieldExchange* pFX, LPCTSTR lpszName, long& value, DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void AFXAPI DFX_Text(CDaoFieldExchange* pFX, LPCTSTR lpszName, CString& value,
                     int nPreAllocSize = AFX_DAO_TEXT_DEFAULT_SIZE, DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
// A 64-bit integer column (the journal's file positions).
void AFXAPI DFX_BigInt(CDaoFieldExchange* pFX, LPCTSTR lpszName, LONGLONG& value, DWORD dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);

class CDaoRecordset : public CObject {
  DECLARE_DYNAMIC(CDaoRecordset)
 public:
  explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
  ~CDaoRecordset() override;

  // lpszSQL: a table name, bracketed or not, or "SELECT * FROM" one; NULL for GetDefaultSQL.
  virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = nullptr, int nOptions = 0);
  virtual void Close();
  BOOL IsOpen() const;

  BOOL IsBOF() const;
  BOOL IsEOF() const;
  BOOL IsDeleted() const;
  BOOL CanUpdate() const;
  BOOL CanAppend() const;
  BOOL CanBookmark() const { return IsOpen(); }
  // The number of rows of the recordset.
  long GetRecordCount() const;
  short GetFieldCount() const;
  int GetEditMode() const;
  CString GetName() const { return m_strTable; }

  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrev();
  virtual void Move(long lRows);

  BOOL FindFirst(LPCTSTR lpszFilter) { return Find(AFX_DAO_FIRST, lpszFilter); }
  BOOL FindNext(LPCTSTR lpszFilter) { return Find(AFX_DAO_NEXT, lpszFilter); }
  BOOL FindPrev(LPCTSTR lpszFilter) { return Find(AFX_DAO_PREV, lpszFilter); }
  BOOL FindLast(LPCTSTR lpszFilter) { return Find(AFX_DAO_LAST, lpszFilter); }
  virtual BOOL Find(long lFindType, LPCTSTR lpszFilter);

  virtual void AddNew();
  virtual void Edit();
  virtual void Update();
  virtual void Delete();
  virtual void CancelUpdate();
  virtual void Requery();

  COleVariant GetBookmark();
  void SetBookmark(COleVariant varBookmark);
  COleVariant GetLastModifiedBookmark();

  // Field values by name ("First Name" or "[First Name]") or by number in table order.
  virtual COleVariant GetFieldValue(LPCTSTR lpszName);
  virtual COleVariant GetFieldValue(int nIndex);
  virtual void GetFieldValue(LPCTSTR lpszName, COleVariant& varValue);
  virtual void GetFieldValue(int nIndex, COleVariant& varValue);
  virtual void SetFieldValue(LPCTSTR lpszName, const COleVariant& varValue);
  virtual void SetFieldValue(int nIndex, const COleVariant& varValue);
  void SetFieldValue(LPCTSTR lpszName, LPCTSTR lpszValue);
  void SetFieldValue(int nIndex, LPCTSTR lpszValue);
  void SetFieldValue(LPCTSTR lpszName, const CString& strValue) { SetFieldValue(lpszName, (LPCTSTR)strValue); }
  void SetFieldValue(int nIndex, const CString& strValue) { SetFieldValue(nIndex, (LPCTSTR)strValue); }
  void SetFieldValueNull(LPCTSTR lpszName);
  void SetFieldValueNull(int nIndex);

  virtual CString GetDefaultDBName();
  virtual CString GetDefaultSQL();
  virtual void DoFieldExchange(CDaoFieldExchange* pFX);

  CDaoDatabase* m_pDatabase;
  UINT m_nFields;
  UINT m_nParams;
  int m_nDefaultType;

 private:
  friend class CDaoDatabase;
  friend void AFXAPI DFX_Long(CDaoFieldExchange*, LPCTSTR, LONG&, DWORD);
  friend void AFXAPI DFX_Long(CDaoFieldExchange*, LPCTSTR, long&, DWORD);
  friend void AFXAPI DFX_Text(CDaoFieldExchange*, LPCTSTR, CString&, int, DWORD);
  friend void AFXAPI DFX_BigInt(CDaoFieldExchange*, LPCTSTR, LONGLONG&, DWORD);

  enum class Kind { Long32, LongNative, Text, BigInt };
  struct Binding {
    CString name;
    Kind kind;
    void* member;
    int column = -1;
  };
  void Bind(LPCTSTR lpszName, Kind kind, void* member);
  void RequireOpen() const;
  int ColumnOf(LPCTSTR lpszName) const;
  void LoadMembers();
  void ClearMembers();
  dao::Value MemberValue(const Binding& b) const;
  void SetColumn(int nColumn, const dao::Value& v);
  COleVariant ValueOf(int nColumn) const;

  std::unique_ptr<dao::Dynaset> m_pDynaset;
  BOOL m_bOwnDatabase;
  CString m_strTable;
  std::vector<Binding> m_bindings;
  std::vector<dao::Value> m_snapshot;
};
