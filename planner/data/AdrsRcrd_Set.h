/*
 * Carries one contact at a time between the [Address] table and a set of members. There are two
 * ways to change a record: assign members, which DoFieldExchange then carries to the table on
 * Update, or call a setter, which writes the column directly. Use one way per column within an
 * edit, because a setter does not refresh the matching member.
 */
#pragma once
// [Address]: the contacts, one row per contact.
#include <afxdao.h>

class AdrsRcrd_Set : public CDaoRecordset {
 public:
  // With a null database, the recordset opens the one named by GetDefaultDBName itself.
  explicit AdrsRcrd_Set(CDaoDatabase* pDatabase = nullptr);
  DECLARE_DYNAMIC(AdrsRcrd_Set)

  // Field data, in exchange order.
  LONG m_ID;
  LONG m_Personality1;
  LONG m_Personality2;
  LONG m_Personality3;
  LONG m_Personality4;
  LONG m_Personality5;
  LONG m_SortValu_;
  CString m_First_Name;
  CString m_Last_Name;
  CString m_Phone;
  // Separate from m_Street_Address; each has its own column and setter.
  CString m_Address;
  CString m_EMail;
  CString m_BF_Status;
  CString m_Summary;
  CString m_Street_Address;
  CString m_State_Name;
  CString m_City_Name;
  CString m_Zip_Code;
  CString m_Apartment_Number;
  CString m_Default_EMail;
  CString m_Position;
  CString m_Organization;
  CString m_Middle_Name;
  CString m_Beeper;
  CString m_Cellular;
  CString m_Work;

  // Set one column of the current record; the caller brackets them with Edit or AddNew
  // and Update.
  void SetFirstName(CString str);
  void SetLastName(CString str);
  void SetPhone(CString str);
  void SetAddress(CString str);
  void SetSummary(CString str);
  void SetStreetAddress(CString str);
  void SetStateName(CString str);
  void SetCityName(CString str);
  void SetZipCode(CString str);
  void SetApartmentNumber(CString str);
  void SetDefaultEMail(CString str);
  void SetPosition(CString str);
  void SetOrganization(CString str);
  void SetMiddleName(CString str);
  void SetBeeper(CString str);
  void SetCellular(CString str);
  void SetWork(CString str);

  // MFC calls these three overrides itself while it opens the recordset and moves between records.
  CString GetDefaultDBName() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CDaoFieldExchange* pFX) override;
};
