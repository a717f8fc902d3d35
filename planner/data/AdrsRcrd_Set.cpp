/*
 * Connects a DAO recordset to the [Address] table. When Open is given no arguments, MFC asks the
 * two GetDefault methods for the database path and the table, then uses DoFieldExchange to move
 * column values between the current record and the members. The setters at the end take another
 * path: they write one column by name and bypass the members.
 */
#include "planner/data/AdrsRcrd_Set.h"

#include "planner/data/PlovDbas.h"

IMPLEMENT_DYNAMIC(AdrsRcrd_Set, CDaoRecordset)

AdrsRcrd_Set::AdrsRcrd_Set(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase) {
  // The members get defined values here because they hold no record data until the recordset is
  // opened and a record is read.
  m_ID = 0;
  m_Personality1 = 0;
  m_Personality2 = 0;
  m_Personality3 = 0;
  m_Personality4 = 0;
  m_Personality5 = 0;
  m_SortValu_ = 0;
  m_First_Name.Empty();
  m_Last_Name.Empty();
  m_Phone.Empty();
  m_Address.Empty();
  m_EMail.Empty();
  m_BF_Status.Empty();
  m_Summary.Empty();
  m_Street_Address.Empty();
  m_State_Name.Empty();
  m_City_Name.Empty();
  m_Zip_Code.Empty();
  m_Apartment_Number.Empty();
  m_Default_EMail.Empty();
  m_Position.Empty();
  m_Organization.Empty();
  m_Middle_Name.Empty();
  m_Beeper.Empty();
  m_Cellular.Empty();
  m_Work.Empty();
  // Has to equal the number of DFX calls in DoFieldExchange: 7 numbers and 19 texts make 26. A new
  // column needs a member, a starting value, a DFX call and a higher count here, all together.
  m_nFields = 26;
  // Applies when Open is called without a type; a dynaset allows records to be edited and added.
  m_nDefaultType = dbOpenDynaset;
}

// Read from the global at the time of the call, so DbasFnam has to hold the path before a
// recordset is opened without an open database.
CString AdrsRcrd_Set::GetDefaultDBName() { return DbasFnam; }

// A bare table name is enough: MFC builds the SELECT from it and from the column names in
// DoFieldExchange.
CString AdrsRcrd_Set::GetDefaultSQL() { return _T("[Address]"); }

void AdrsRcrd_Set::DoFieldExchange(CDaoFieldExchange* pFX) {
  // Has to come before the DFX calls, which take their field type from it.
  pFX->SetFieldType(CDaoFieldExchange::outputColumn);
  DFX_Long(pFX, _T("[ID]"), m_ID);
  DFX_Long(pFX, _T("[Personality1]"), m_Personality1);
  DFX_Long(pFX, _T("[Personality2]"), m_Personality2);
  DFX_Long(pFX, _T("[Personality3]"), m_Personality3);
  DFX_Long(pFX, _T("[Personality4]"), m_Personality4);
  DFX_Long(pFX, _T("[Personality5]"), m_Personality5);
  // The column name ends in a space inside the brackets. The space must stay, since the name has
  // to match the table's column for the recordset to open.
  DFX_Long(pFX, _T("[SortValu ]"), m_SortValu_);
  DFX_Text(pFX, _T("[First Name]"), m_First_Name);
  DFX_Text(pFX, _T("[Last Name]"), m_Last_Name);
  DFX_Text(pFX, _T("[Phone]"), m_Phone);
  DFX_Text(pFX, _T("[Address]"), m_Address);
  DFX_Text(pFX, _T("[EMail]"), m_EMail);
  DFX_Text(pFX, _T("[BF Status]"), m_BF_Status);
  DFX_Text(pFX, _T("[Summary]"), m_Summary);
  DFX_Text(pFX, _T("[Street Address]"), m_Street_Address);
  DFX_Text(pFX, _T("[State Name]"), m_State_Name);
  DFX_Text(pFX, _T("[City Name]"), m_City_Name);
  DFX_Text(pFX, _T("[Zip Code]"), m_Zip_Code);
  DFX_Text(pFX, _T("[Apartment Number]"), m_Apartment_Number);
  DFX_Text(pFX, _T("[Default EMail]"), m_Default_EMail);
  DFX_Text(pFX, _T("[Position]"), m_Position);
  DFX_Text(pFX, _T("[Organization]"), m_Organization);
  DFX_Text(pFX, _T("[Middle Name]"), m_Middle_Name);
  DFX_Text(pFX, _T("[Beeper]"), m_Beeper);
  DFX_Text(pFX, _T("[Cellular]"), m_Cellular);
  DFX_Text(pFX, _T("[Work]"), m_Work);
}

// SetFieldValue changes the column and leaves m_First_Name as it was, so the member shows the old
// text until the record is read again. The other setters work the same way.
void AdrsRcrd_Set::SetFirstName(CString str) { SetFieldValue(_T("[First Name]"), str); }

void AdrsRcrd_Set::SetLastName(CString str) { SetFieldValue(_T("[Last Name]"), str); }

void AdrsRcrd_Set::SetPhone(CString str) { SetFieldValue(_T("[Phone]"), str); }

void AdrsRcrd_Set::SetAddress(CString str) { SetFieldValue(_T("[Address]"), str); }

void AdrsRcrd_Set::SetSummary(CString str) { SetFieldValue(_T("[Summary]"), str); }

// A different column from the [Address] that SetAddress writes.
void AdrsRcrd_Set::SetStreetAddress(CString str) { SetFieldValue(_T("[Street Address]"), str); }

void AdrsRcrd_Set::SetStateName(CString str) { SetFieldValue(_T("[State Name]"), str); }

void AdrsRcrd_Set::SetCityName(CString str) { SetFieldValue(_T("[City Name]"), str); }

void AdrsRcrd_Set::SetZipCode(CString str) { SetFieldValue(_T("[Zip Code]"), str); }

void AdrsRcrd_Set::SetApartmentNumber(CString str) { SetFieldValue(_T("[Apartment Number]"), str); }

// Writes [Default EMail] only; [EMail] has no setter and is changed through m_EMail.
void AdrsRcrd_Set::SetDefaultEMail(CString str) { SetFieldValue(_T("[Default EMail]"), str); }

void AdrsRcrd_Set::SetPosition(CString str) { SetFieldValue(_T("[Position]"), str); }

void AdrsRcrd_Set::SetOrganization(CString str) { SetFieldValue(_T("[Organization]"), str); }

void AdrsRcrd_Set::SetMiddleName(CString str) { SetFieldValue(_T("[Middle Name]"), str); }

void AdrsRcrd_Set::SetBeeper(CString str) { SetFieldValue(_T("[Beeper]"), str); }

void AdrsRcrd_Set::SetCellular(CString str) { SetFieldValue(_T("[Cellular]"), str); }

void AdrsRcrd_Set::SetWork(CString str) { SetFieldValue(_T("[Work]"), str); }
