/*
 * Builds the wizard sheet: both constructors add the same pages, which are members of the sheet
 * and so live as long as it does.
 */
#include "planner/dialogs/PersProfPropShet.h"

// The pages' DYNAMIC_DOWNCAST to this class relies on this run-time class information.
IMPLEMENT_DYNAMIC(PersProfPropShet, CPropertySheet)

BEGIN_MESSAGE_MAP(PersProfPropShet, CPropertySheet)
END_MESSAGE_MAP()

PersProfPropShet::PersProfPropShet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_pDocu(nullptr) {
  AddPages();
}

PersProfPropShet::PersProfPropShet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage), m_pDocu(nullptr) {
  AddPages();
}

PersProfPropShet::~PersProfPropShet() = default;

// The order of the calls is the order of the wizard. SetWizardMode has to come before DoModal,
// which is why it is done here.
void PersProfPropShet::AddPages() {
  AddPage(&m_Pag1);
  AddPage(&m_Pag2);
  AddPage(&m_Pag3);
  AddPage(&m_Pag4);
  AddPage(&m_Pag5);
  AddPage(&m_Pag6);
  AddPage(&m_Pag7);
  SetWizardMode();
}
