/*
 * Implements run-time class information. Each AFX_CLASSINIT object links one CRuntimeClass into a
 * single chain, which FromName searches so that objects can be created by class name. IsKindOf
 * does not use the chain but follows the base class pointers.
 */
#include <afx.h>

#include <cstring>

namespace {
// Head of the chain of registered runtime classes; filled by static initialisers only.
CRuntimeClass*& ClassChain() {
  // Null before any initialiser runs, so classes can register in whatever order the files are
  // initialised.
  static CRuntimeClass* head = nullptr;
  return head;
}
}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};
static AFX_CLASSINIT afx_init_CObject(RUNTIME_CLASS(CObject));

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}

// Schema 0xFFFF marks a class that cannot be serialized, as CObject itself above.
BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
  // New classes go in front, so of two with the same name FromName finds the one registered last.
  pNewClass->m_pNextClass = ClassChain();
  ClassChain() = pNewClass;
}

CObject* CRuntimeClass::CreateObject() {
  if (!m_pfnCreateObject) return nullptr;
  return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == pBaseClass) return TRUE;
  return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (!lpszClassName) return nullptr;
  for (CRuntimeClass* c = ClassChain(); c; c = c->m_pNextClass)
    if (std::strcmp(c->m_lpszClassName, lpszClassName) == 0) return c;
  return nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* c = FromName(lpszClassName);
  return c ? c->CreateObject() : nullptr;
}
