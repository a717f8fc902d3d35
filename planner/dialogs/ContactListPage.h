#pragma once
// What the sort and contact search dialogs need of the address-book page, which lives above
// them: its contact list filled again from the contacts recordset and sorted on one of its
// four columns (0 name, 1 address, 2 phone, 3 e-mail).
class ContactListPage {
 public:
  virtual void ReloadContactList(int nColumn) = 0;

 protected:
  ~ContactListPage() = default;
};
