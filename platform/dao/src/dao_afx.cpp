// The class library's DAO classes on the engine core.
#include <win_file.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "afxdao.h"

// Carries the class library's recordset calls over to a dao::Dynaset, which does the reading,
// moving and writing. Open resolves the table, lets DoFieldExchange register the bound members
// once, and builds the dynaset; after that a move is made by the dynaset first and LoadMembers
// then copies the current row into the members. Edit and AddNew take a snapshot of the members,
// and Update compares against it to find what to write. The database keeps a list of its open
// recordsets so that closing it closes them too. Engine errors travel as dao::Error and become
// CDaoException pointers at this layer.
IMPLEMENT_DYNAMIC(CDaoException, CException)
IMPLEMENT_DYNAMIC(CDaoDatabase, CObject)
IMPLEMENT_DYNAMIC(CDaoRecordset, CObject)

namespace {

[[noreturn]] void Raise(const dao::Error& e) { AfxThrowDaoEngineError(e.code(), e.what()); }

// Runs f, turning engine errors into the class library's exception.
template <class F>
auto Guard(F&& f) -> decltype(f()) {
  // Only dao::Error is translated. A CDaoException pointer or a standard exception thrown inside f
  // passes through unchanged. Raise does not return, so the catch path needs no value.
  try {
    return f();
  } catch (const dao::Error& e) {
    Raise(e);
  }
}

// A fresh COleVariant is VT_EMPTY, so the type is set to VT_NULL by hand to mark a field that
// holds null.
COleVariant NullVariant() {
  COleVariant v;
  v.vt = VT_NULL;
  return v;
}

COleVariant ToVariant(const dao::Value& v) {
  switch (v.kind) {
    case dao::Value::Null:
      return NullVariant();
    case dao::Value::Int:
      // A VT_I4 holds 32 bits, so larger integers leave as a double: 7 becomes a VT_I4, 5000000000
      // a VT_R8. KeyOf accepts both forms because bookmarks pass through here as well.
      if (v.i >= INT32_MIN && v.i <= INT32_MAX) return COleVariant((LONG)v.i);
      return COleVariant((double)v.i);
    case dao::Value::Real:
      return COleVariant(v.d);
    case dao::Value::Text:
      // The length is passed along so that a text with a NUL character inside is not cut there.
      return COleVariant(CString(v.s.data(), (int)v.s.size()));
  }
  return NullVariant();
}

dao::Value FromVariant(const VARIANT& var) {
  switch (var.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return dao::Value::null();
    case VT_I1:
      return dao::Value::integer(var.cVal);
    case VT_UI1:
      return dao::Value::integer(var.bVal);
    case VT_I2:
      return dao::Value::integer(var.iVal);
    case VT_UI2:
      return dao::Value::integer(var.uiVal);
    case VT_I4:
      return dao::Value::integer(var.lVal);
    case VT_UI4:
      return dao::Value::integer(var.ulVal);
    case VT_INT:
      return dao::Value::integer(var.intVal);
    case VT_UINT:
      return dao::Value::integer(var.uintVal);
    case VT_BOOL:
      // True is stored as -1, the value of VARIANT_TRUE, whatever nonzero value the variant holds.
      return dao::Value::integer(var.boolVal ? -1 : 0);
    case VT_R4:
      return dao::Value::real(var.fltVal);
    case VT_R8:
      return dao::Value::real(var.dblVal);
    case VT_BSTR:
      // The length comes from the BSTR itself, so embedded NUL characters are kept. A null BSTR
      // counts as an empty text.
      return dao::Value::text(var.bstrVal ? std::string(var.bstrVal, SysStringLen(var.bstrVal)) : std::string());
    default:
      // This is an engine error, not a CDaoException, so callers run the conversion inside Guard.
      throw dao::Error(dao::kErrConversion, "A value of this kind cannot be stored in a field.");
  }
}

// Reverses VariantOfKey: a key that fits 32 bits comes back as VT_I4 and a larger one, such as
// 3000000000, as VT_R8. Other variant types cannot have come from GetBookmark and raise an engine
// error, so the call belongs inside Guard.
std::int64_t KeyOf(const COleVariant& var) {
  switch (var.vt) {
    case VT_I4:
      return var.lVal;
    case VT_R8:
      return (std::int64_t)var.dblVal;
    default:
      throw dao::Error(dao::kErrRecordDeleted, "The bookmark is not valid.");
  }
}

COleVariant VariantOfKey(std::int64_t key) { return ToVariant(dao::Value::integer(key)); }

// Lenient conversion for numeric members, which have no way to show null: null and non-finite
// reals give 0, reals round half away from zero (2.5 gives 3), and a text gives its leading digits
// ("12abc" gives 12, "abc" gives 0).
std::int64_t IntOf(const dao::Value& v) {
  switch (v.kind) {
    case dao::Value::Int:
      return v.i;
    case dao::Value::Real:
      return std::isfinite(v.d) ? (std::int64_t)std::llround(v.d) : 0;
    case dao::Value::Text:
      return std::strtoll(v.s.c_str(), nullptr, 10);
    default:
      return 0;
  }
}

CString TextOf(const dao::Value& v) {
  switch (v.kind) {
    case dao::Value::Text:
      return CString(v.s.data(), (int)v.s.size());
    case dao::Value::Int:
      return CString(std::to_string(v.i).c_str());
    case dao::Value::Real: {
      char buf[64];
      // Fifteen significant digits hide binary rounding noise, so 0.1 prints as 0.1 and not as
      // 0.10000000000000001.
      std::snprintf(buf, sizeof buf, "%.15g", v.d);
      return CString(buf);
    }
    default:
      return CString();
  }
}

// The word must be given in lower case letters, since setting bit 0x20 folds only the text's side.
// What follows the word is not checked; TableOfSql tests for the blank itself.
bool StartsWithWord(const std::string& s, size_t at, const char* word) {
  size_t n = std::strlen(word);
  if (s.size() < at + n) return false;
  for (size_t i = 0; i < n; ++i)
    if ((s[at + i] | 0x20) != word[i]) return false;
  return true;
}

// The table a recordset's SQL names: "[Address]", "Address" or "SELECT * FROM [Address]".
std::string TableOfSql(const std::string& sqlText) {
  // Example: "SELECT * FROM [Address];" loses its semicolon, then p goes from 0 to 6 after the
  // keyword, 7 at the star, 9 at FROM and 14 at the bracket, which leaves "[Address]" and gives
  // "Address". Further clauses are not parsed: they stay in the name, and the table lookup then
  // has to find that whole text.
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::string s = sqlText;
  while (!s.empty() && (ws(s.back()) || s.back() == ';')) s.pop_back();
  size_t p = 0;
  while (p < s.size() && ws(s[p])) ++p;
  // The blank after the keyword is required so that a table called Selection is taken as a name,
  // not as the start of a statement.
  if (StartsWithWord(s, p, "select") && p + 6 < s.size() && ws(s[p + 6])) {
    p += 6;
    while (p < s.size() && ws(s[p])) ++p;
    if (p >= s.size() || s[p] != '*')
      throw dao::Error(dao::kErrSyntax, "A recordset can only be opened on a whole table: \"" + sqlText + "\".");
    ++p;
    while (p < s.size() && ws(s[p])) ++p;
    if (!StartsWithWord(s, p, "from") || p + 4 >= s.size() || !ws(s[p + 4]))
      throw dao::Error(dao::kErrSyntax, "A recordset can only be opened on a whole table: \"" + sqlText + "\".");
    p += 4;
    while (p < s.size() && ws(s[p])) ++p;
  }
  // Blanks outside the brackets are gone by now, while those inside belong to the name and stay.
  std::string name = dao::stripBrackets(s.substr(p));
  if (name.empty()) throw dao::Error(dao::kErrSyntax, "No table is named for the recordset.");
  return name;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Errors

CDaoException::CDaoException() : m_pErrorInfo(nullptr), m_scode(S_OK), m_nAfxDaoError(NO_AFX_DAO_ERROR) {}

// The exception owns its error info. The pointer is null when the exception came from
// AfxThrowDaoException, and deleting null does nothing.
CDaoException::~CDaoException() { delete m_pErrorInfo; }

BOOL CDaoException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) {
  if (pnHelpContext) *pnHelpContext = m_pErrorInfo ? (UINT)m_pErrorInfo->m_lHelpContext : 0;
  // The engine's own description wins; the class library's error number picks a text only when
  // there is none, and this general sentence is the last resort.
  const char* text = "An error occurred in the database engine.";
  if (m_pErrorInfo && !m_pErrorInfo->m_strDescription.IsEmpty())
    text = m_pErrorInfo->m_strDescription;
  else if (m_nAfxDaoError == AFX_DAO_ERROR_OBJECT_NOT_OPEN)
    text = "The database object is not open.";
  else if (m_nAfxDaoError == AFX_DAO_ERROR_DFX_BIND)
    text = "A field could not be bound to its member.";
  if (lpszError && nMaxError > 0) {
    // strncpy writes no terminator when the text is cut, so the last byte is set separately. With
    // nMaxError of 1 the caller gets an empty string.
    std::strncpy(lpszError, text, nMaxError - 1);
    lpszError[nMaxError - 1] = '\0';
  }
  return TRUE;
}

// Thrown by pointer as the class library does, so the handler has to dispose of the object with
// Delete. No error info is attached here, and GetErrorMessage then goes by m_nAfxDaoError.
void AFXAPI AfxThrowDaoException(int nAfxDaoError, SCODE scode) {
  CDaoException* e = new CDaoException;
  e->m_nAfxDaoError = nAfxDaoError;
  e->m_scode = scode;
  throw e;
}

void AfxThrowDaoEngineError(long lErrorCode, LPCTSTR lpszDescription) {
  CDaoException* e = new CDaoException;
  e->m_pErrorInfo = new CDaoErrorInfo;
  e->m_pErrorInfo->m_lErrorCode = lErrorCode;
  e->m_pErrorInfo->m_strSource = "Database engine";
  e->m_pErrorInfo->m_strDescription = lpszDescription;
  e->m_scode = E_FAIL;
  throw e;
}

// ---------------------------------------------------------------------------------------------
// Database

CDaoDatabase::CDaoDatabase() = default;

CDaoDatabase::~CDaoDatabase() {
  // Close empties m_recordsets, so the list is copied first to know whose back pointers must be
  // cleared afterwards.
  std::vector<CDaoRecordset*> open = m_recordsets;
  Close();
  // Recordsets left open on a database that goes away must not reach back to it.
  for (CDaoRecordset* rs : open)
    if (!rs->m_bOwnDatabase) rs->m_pDatabase = nullptr;
}

void CDaoDatabase::Open(LPCTSTR lpszName, BOOL bExclusive, BOOL bReadOnly, LPCTSTR lpszConnect) {
  // Reopening also closes the recordsets still open on the old connection.
  if (IsOpen()) Close();
  std::string name = lpszName ? lpszName : "";
  std::string path = WinMapPath(name.c_str());
  if (path.empty()) AfxThrowDaoEngineError(dao::kErrFileNotFound, ("Could not find the database file '" + name + "'.").c_str());
  // The member is assigned only when the open succeeds; a failure leaves through Guard as a
  // CDaoException.
  m_pConnection = Guard([&] { return dao::Connection::open(path, bReadOnly != FALSE); });
  m_strName = lpszName;
}

void CDaoDatabase::Close() {
  std::vector<CDaoRecordset*> open;
  // Each recordset removes itself from m_recordsets as it closes. Swapping the list out first
  // keeps the loop below from running over a vector that is being changed.
  open.swap(m_recordsets);
  // This drops only the database's share. Each dynaset holds its own shared_ptr, so the connection
  // lives at least until the recordsets below are closed.
  m_pConnection.reset();
  for (CDaoRecordset* rs : open) rs->Close();
}

BOOL CDaoDatabase::CanUpdate() { return IsOpen() && !m_pConnection->readOnly(); }

CString CDaoDatabase::GetName() { return m_strName; }

// ---------------------------------------------------------------------------------------------
// Field exchange: the first exchange at Open records which member each column goes to.

void CDaoRecordset::Bind(LPCTSTR lpszName, Kind kind, void* member) {
  // The column index is not known yet; Open looks it up after all bindings are in.
  Binding b;
  b.name = lpszName;
  b.kind = kind;
  b.member = member;
  m_bindings.push_back(b);
}

// A DFX call takes effect only during the binding exchange that Open runs, and parameters are
// passed over because they are not columns of the table.
static bool IsBinding(CDaoFieldExchange* pFX) {
  return pFX && pFX->m_prs && pFX->m_nOperation == CDaoFieldExchange::BindField &&
         pFX->m_nFieldType != CDaoFieldExchange::param;
}

// The address of the member is kept, not its value, and later loads and updates go through it. The
// member must therefore stay in place as long as the binding does.
void AFXAPI DFX_Long(CDaoFieldExchange* pFX, LPCTSTR lpszName, LONG& value, DWORD) {
  if (IsBinding(pFX)) pFX->m_prs->Bind(lpszName, CDaoRecordset::Kind::Long32, &value);
}

// LONG and long are different types here and can differ in width, so each has its own kind and is
// read and written through a pointer of its true type.
void AFXAPI DFX_Long(CDaoFieldExchange* pFX, LPCTSTR lpszName, long& value, DWORD) {
  if (IsBinding(pFX)) pFX->m_prs->Bind(lpszName, CDaoRecordset::Kind::LongNative, &value);
}

void AFXAPI DFX_Text(CDaoFieldExchange* pFX, LPCTSTR lpszName, CString& value, int, DWORD) {
  if (IsBinding(pFX)) pFX->m_prs->Bind(lpszName, CDaoRecordset::Kind::Text, &value);
}

void AFXAPI DFX_BigInt(CDaoFieldExchange* pFX, LPCTSTR lpszName, LONGLONG& value, DWORD) {
  if (IsBinding(pFX)) pFX->m_prs->Bind(lpszName, CDaoRecordset::Kind::BigInt, &value);
}

// Never yields null for a bound member: numbers come out as Int and texts as Text, even where the
// column held null. That makes the result comparable with an earlier snapshot, but not with the
// dynaset's row.
dao::Value CDaoRecordset::MemberValue(const Binding& b) const {
  switch (b.kind) {
    case Kind::Long32:
      return dao::Value::integer(*static_cast<LONG*>(b.member));
    case Kind::LongNative:
      return dao::Value::integer(*static_cast<long*>(b.member));
    case Kind::BigInt:
      return dao::Value::integer(*static_cast<LONGLONG*>(b.member));
    case Kind::Text: {
      const CString& s = *static_cast<CString*>(b.member);
      return dao::Value::text(std::string((LPCTSTR)s, (size_t)s.GetLength()));
    }
  }
  return dao::Value::null();
}

void CDaoRecordset::ClearMembers() {
  // Members cannot show null, so zero and the empty text stand for it, and also for having no
  // record at all.
  for (const Binding& b : m_bindings) {
    switch (b.kind) {
      case Kind::Long32:
        *static_cast<LONG*>(b.member) = 0;
        break;
      case Kind::LongNative:
        *static_cast<long*>(b.member) = 0;
        break;
      case Kind::BigInt:
        *static_cast<LONGLONG*>(b.member) = 0;
        break;
      case Kind::Text:
        static_cast<CString*>(b.member)->Empty();
        break;
    }
  }
}

void CDaoRecordset::LoadMembers() {
  // Before the first record, after the last or on a deleted one there is no row to read, and
  // clearing keeps values of the previous record from lingering.
  if (!m_pDynaset || !m_pDynaset->hasCurrent()) {
    ClearMembers();
    return;
  }
  const std::vector<dao::Value>& row = m_pDynaset->row();
  for (const Binding& b : m_bindings) {
    const dao::Value& v = row[b.column];
    switch (b.kind) {
      case Kind::Long32:
        *static_cast<LONG*>(b.member) = (LONG)IntOf(v);
        break;
      case Kind::LongNative:
        *static_cast<long*>(b.member) = (long)IntOf(v);
        break;
      case Kind::BigInt:
        *static_cast<LONGLONG*>(b.member) = (LONGLONG)IntOf(v);
        break;
      case Kind::Text:
        // Assigning from c_str would stop at an embedded NUL, so such texts take the other branch,
        // which passes the length. Numbers and nulls go there too; null gives an empty text.
        if (v.kind == dao::Value::Text && v.s.find('\0') == std::string::npos)
          *static_cast<CString*>(b.member) = v.s.c_str();  // keeps the member's buffer
        else
          *static_cast<CString*>(b.member) = TextOf(v);
        break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Recordset

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase)
    : m_pDatabase(pDatabase), m_nFields(0), m_nParams(0), m_nDefaultType(dbOpenDynaset), m_bOwnDatabase(FALSE) {}

CDaoRecordset::~CDaoRecordset() {
  // Close still uses m_pDatabase, so it has to run before an owned database is deleted.
  Close();
  if (m_bOwnDatabase) delete m_pDatabase;
}

CString CDaoRecordset::GetDefaultDBName() { return CString(); }

CString CDaoRecordset::GetDefaultSQL() { return CString(); }

// A class that binds nothing still opens: Open then skips the field count check, and values are
// reached through GetFieldValue and SetFieldValue.
void CDaoRecordset::DoFieldExchange(CDaoFieldExchange*) {}

void CDaoRecordset::Open(int nOpenType, LPCTSTR lpszSQL, int nOptions) {
  if (IsOpen()) Close();
  if (!m_pDatabase) {
    // The owned database object outlives Close and serves later opens; the destructor deletes it.
    m_pDatabase = new CDaoDatabase;
    m_bOwnDatabase = TRUE;
  }
  if (!m_pDatabase->IsOpen()) m_pDatabase->Open(GetDefaultDBName());

  // Undoes a failed open, so that the recordset counts as closed and an owned database does not
  // hold the file. A database supplied by the caller stays open, even if this call opened it.
  auto giveBack = [this] {
    m_pDynaset.reset();
    m_bindings.clear();
    if (m_bOwnDatabase && m_pDatabase->IsOpen()) m_pDatabase->Close();
  };
  try {
    CString sql = lpszSQL ? CString(lpszSQL) : GetDefaultSQL();
    // The connection owns the table description, and the dynaset keeps only a reference to it,
    // together with a share of the connection that keeps it alive.
    const dao::Table& table = m_pDatabase->m_pConnection->table(TableOfSql((LPCTSTR)sql));
    // Close leaves the bindings in place, so without this a second Open would register each member
    // twice.
    m_bindings.clear();
    CDaoFieldExchange fx(CDaoFieldExchange::BindField, this);
    DoFieldExchange(&fx);
    for (Binding& b : m_bindings) {
      // Names are resolved once here, so that loading a row is plain indexing.
      b.column = table.find((LPCTSTR)b.name);
      if (b.column < 0)
        throw dao::Error(dao::kErrItemNotFound,
                         "The table '" + table.name + "' has no field '" + dao::stripBrackets((LPCTSTR)b.name) + "'.");
    }
    // The count the class declares must match its exchange calls: 3 declared and 2 exchanged is an
    // error. Exchanging none at all is allowed.
    if (!m_bindings.empty() && m_nFields != m_bindings.size())
      throw dao::Error(dao::kErrEngine, "The recordset of '" + table.name + "' declares " + std::to_string(m_nFields) +
                                            " fields but exchanges " + std::to_string(m_bindings.size()) + ".");
    int type = nOpenType == AFX_DAO_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType;
    // A snapshot runs on the same cursor as a dynaset and differs only in refusing changes.
    bool updatable = type != dbOpenSnapshot && !(nOptions & dbReadOnly);
    m_pDynaset = std::make_unique<dao::Dynaset>(m_pDatabase->m_pConnection, table, updatable);
    m_strTable = table.name.c_str();
  } catch (const dao::Error& e) {
    giveBack();
    Raise(e);
  } catch (...) {
    giveBack();
    throw;
  }
  // Registered only after everything that can fail in the try block, so the database's list holds
  // no half-opened recordset.
  m_pDatabase->m_recordsets.push_back(this);
  LoadMembers();
}

void CDaoRecordset::Close() {
  // After the database was destroyed m_pDatabase is null, and when the database itself is closing
  // its list is already empty, so the erase finds nothing.
  if (m_pDynaset && m_pDatabase) {
    auto& v = m_pDatabase->m_recordsets;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  m_pDynaset.reset();
  m_snapshot.clear();
  if (m_bOwnDatabase && m_pDatabase && m_pDatabase->IsOpen()) m_pDatabase->Close();
}

BOOL CDaoRecordset::IsOpen() const { return m_pDynaset != nullptr; }

void CDaoRecordset::RequireOpen() const {
  if (!m_pDynaset) AfxThrowDaoEngineError(dao::kErrObjectClosed, "The recordset is not open.");
}

BOOL CDaoRecordset::IsBOF() const {
  RequireOpen();
  return m_pDynaset->isBOF();
}

BOOL CDaoRecordset::IsEOF() const {
  RequireOpen();
  return m_pDynaset->isEOF();
}

BOOL CDaoRecordset::IsDeleted() const {
  RequireOpen();
  return m_pDynaset->isDeleted();
}

BOOL CDaoRecordset::CanUpdate() const { return IsOpen() && m_pDynaset->updatable(); }

BOOL CDaoRecordset::CanAppend() const { return CanUpdate(); }

long CDaoRecordset::GetRecordCount() const {
  // A closed recordset raises here, as in the other position queries, whereas CanUpdate and
  // GetEditMode simply answer no.
  RequireOpen();
  // Counts the keys read at Open or Requery, so the full number is known without a move to the
  // last record.
  return m_pDynaset->recordCount();
}

short CDaoRecordset::GetFieldCount() const {
  RequireOpen();
  return (short)m_pDynaset->table().columns.size();
}

int CDaoRecordset::GetEditMode() const {
  if (!m_pDynaset) return dbEditNone;
  switch (m_pDynaset->editMode()) {
    case dao::Dynaset::Editing:
      return dbEditInProgress;
    case dao::Dynaset::Adding:
      return dbEditAdd;
    default:
      return dbEditNone;
  }
}

void CDaoRecordset::MoveFirst() {
  RequireOpen();
  // If the move raises, LoadMembers is not reached and the members keep the values they had. The
  // other moves follow the same pattern.
  Guard([&] { m_pDynaset->moveFirst(); });
  LoadMembers();
}

void CDaoRecordset::MoveLast() {
  RequireOpen();
  Guard([&] { m_pDynaset->moveLast(); });
  LoadMembers();
}

void CDaoRecordset::MoveNext() {
  RequireOpen();
  Guard([&] { m_pDynaset->moveNext(); });
  LoadMembers();
}

void CDaoRecordset::MovePrev() {
  RequireOpen();
  Guard([&] { m_pDynaset->movePrev(); });
  LoadMembers();
}

void CDaoRecordset::Move(long lRows) {
  RequireOpen();
  Guard([&] { m_pDynaset->move(lRows); });
  LoadMembers();
}

BOOL CDaoRecordset::Find(long lFindType, LPCTSTR lpszFilter) {
  RequireOpen();
  dao::FindDir dir;
  switch (lFindType) {
    case AFX_DAO_FIRST:
      dir = dao::FindDir::First;
      break;
    case AFX_DAO_NEXT:
      dir = dao::FindDir::Next;
      break;
    case AFX_DAO_PREV:
      dir = dao::FindDir::Prev;
      break;
    case AFX_DAO_LAST:
      dir = dao::FindDir::Last;
      break;
    default:
      AfxThrowDaoEngineError(dao::kErrSyntax, "Unknown find type.");
  }
  std::string filter = lpszFilter ? lpszFilter : "";
  bool found = Guard([&] { return m_pDynaset->find(dir, filter); });
  // Without a match the position and the members stay as they were, so callers must test the
  // result rather than IsEOF.
  if (found) LoadMembers();
  return found ? TRUE : FALSE;
}

void CDaoRecordset::AddNew() {
  RequireOpen();
  // The dynaset goes first: if it refuses, the members have not been cleared yet.
  Guard([&] { m_pDynaset->addNew(); });
  ClearMembers();
  m_snapshot.clear();
  // The snapshot is taken after clearing, so it holds zeros and empty texts, and Update writes
  // just the members that have moved away from those.
  for (const Binding& b : m_bindings) m_snapshot.push_back(MemberValue(b));
}

void CDaoRecordset::Edit() {
  RequireOpen();
  Guard([&] { m_pDynaset->edit(); });
  m_snapshot.clear();
  // Kept in the order of m_bindings, since Update pairs the two lists by index.
  for (const Binding& b : m_bindings) m_snapshot.push_back(MemberValue(b));
}

void CDaoRecordset::Update() {
  RequireOpen();
  Guard([&] {
    // Without an edit under way no member is copied, and update() below decides what to do. The
    // size test also protects the indexing of m_snapshot.
    if (m_pDynaset->editMode() != dao::Dynaset::None && m_snapshot.size() == m_bindings.size()) {
      // Members changed since Edit or AddNew are written, unless the field was set directly.
      for (size_t i = 0; i < m_bindings.size(); ++i) {
        const Binding& b = m_bindings[i];
        dao::Value v = MemberValue(b);
        // Example: a year loaded as 2023 and changed to 2024 differs from its snapshot and is set.
        // A null column loaded as 0 and left alone equals its snapshot, so it stays null and is
        // not overwritten with 0.
        if (v != m_snapshot[i] && !m_pDynaset->isSet(b.column)) m_pDynaset->set(b.column, v);
      }
    }
    m_pDynaset->update();
  });
  // Reached only on success; when the update raises, the snapshot survives and a repeated Update
  // can still tell which members changed.
  m_snapshot.clear();
  LoadMembers();
}

void CDaoRecordset::Delete() {
  RequireOpen();
  Guard([&] { m_pDynaset->remove(); });
  // No neighbouring record is loaded in place of the deleted one; the caller has to move on.
  ClearMembers();
}

void CDaoRecordset::CancelUpdate() {
  RequireOpen();
  m_pDynaset->cancelUpdate();
  m_snapshot.clear();
  // Reloading overwrites whatever the caller had put into the members during the abandoned edit.
  LoadMembers();
}

void CDaoRecordset::Requery() {
  RequireOpen();
  Guard([&] { m_pDynaset->requery(); });
  m_snapshot.clear();
  LoadMembers();
}

COleVariant CDaoRecordset::GetBookmark() {
  RequireOpen();
  // The bookmark is the row's key, not its position in the set.
  return VariantOfKey(Guard([&] { return m_pDynaset->bookmark(); }));
}

void CDaoRecordset::SetBookmark(COleVariant varBookmark) {
  RequireOpen();
  // KeyOf raises a dao::Error for a foreign variant, so it is called inside the guarded function.
  Guard([&] { m_pDynaset->setBookmark(KeyOf(varBookmark)); });
  LoadMembers();
}

COleVariant CDaoRecordset::GetLastModifiedBookmark() {
  RequireOpen();
  return VariantOfKey(Guard([&] { return m_pDynaset->lastModified(); }));
}

int CDaoRecordset::ColumnOf(LPCTSTR lpszName) const {
  RequireOpen();
  const dao::Table& t = m_pDynaset->table();
  int c = t.find(lpszName ? lpszName : "");
  if (c < 0)
    AfxThrowDaoEngineError(dao::kErrItemNotFound, ("The table '" + t.name + "' has no field '" +
                                                   dao::stripBrackets(lpszName ? lpszName : "") + "'.")
                                                      .c_str());
  return c;
}

COleVariant CDaoRecordset::ValueOf(int nColumn) const {
  RequireOpen();
  const dao::Table& t = m_pDynaset->table();
  // The index is used directly on the pending values and the row below, so it is checked first.
  if (nColumn < 0 || nColumn >= (int)t.columns.size())
    AfxThrowDaoEngineError(dao::kErrItemNotFound, ("The table '" + t.name + "' has no field number " +
                                                   std::to_string(nColumn) + ".")
                                                      .c_str());
  // A value given to SetFieldValue is visible before Update. A bound member that was merely
  // assigned is not, because this reads the dynaset and not the members.
  if (m_pDynaset->isSet(nColumn)) return ToVariant(m_pDynaset->pending(nColumn));
  // A record being added has no stored row yet, so its unset columns read as null instead of
  // showing the record that was current before AddNew.
  if (m_pDynaset->editMode() == dao::Dynaset::Adding) return NullVariant();
  return Guard([&] { return ToVariant(m_pDynaset->row()[nColumn]); });
}

COleVariant CDaoRecordset::GetFieldValue(LPCTSTR lpszName) { return ValueOf(ColumnOf(lpszName)); }

COleVariant CDaoRecordset::GetFieldValue(int nIndex) { return ValueOf(nIndex); }

void CDaoRecordset::GetFieldValue(LPCTSTR lpszName, COleVariant& varValue) { varValue = GetFieldValue(lpszName); }

void CDaoRecordset::GetFieldValue(int nIndex, COleVariant& varValue) { varValue = GetFieldValue(nIndex); }

void CDaoRecordset::SetColumn(int nColumn, const dao::Value& v) {
  RequireOpen();
  // Outside Edit or AddNew the dynaset raises kErrUpdateWithoutEdit. The bound member is left
  // alone; since the column now counts as set, Update prefers this value to the member's.
  Guard([&] { m_pDynaset->set(nColumn, v); });
}

void CDaoRecordset::SetFieldValue(LPCTSTR lpszName, const COleVariant& varValue) {
  // ColumnOf already throws the class library's exception, so only the conversion of the variant
  // needs Guard.
  int c = ColumnOf(lpszName);
  SetColumn(c, Guard([&] { return FromVariant(varValue); }));
}

void CDaoRecordset::SetFieldValue(int nIndex, const COleVariant& varValue) {
  SetColumn(nIndex, Guard([&] { return FromVariant(varValue); }));
}

void CDaoRecordset::SetFieldValue(LPCTSTR lpszName, LPCTSTR lpszValue) {
  // A null pointer stores null, while an empty string goes in as a text and is left to the
  // engine's conversion.
  SetColumn(ColumnOf(lpszName), lpszValue ? dao::Value::text(lpszValue) : dao::Value::null());
}

void CDaoRecordset::SetFieldValue(int nIndex, LPCTSTR lpszValue) {
  SetColumn(nIndex, lpszValue ? dao::Value::text(lpszValue) : dao::Value::null());
}

void CDaoRecordset::SetFieldValueNull(LPCTSTR lpszName) { SetColumn(ColumnOf(lpszName), dao::Value::null()); }

void CDaoRecordset::SetFieldValueNull(int nIndex) { SetColumn(nIndex, dao::Value::null()); }
