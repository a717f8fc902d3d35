/*
 * Fills a list box from a fixed table of criteria and, on a double click, plays the row's voice
 * line and has the contact page reload its list by the row's column. The voice travels with the
 * list item as its data, while the column is looked up again in the table by row number. The page
 * must therefore be handed over before the dialog runs, and list rows and table rows must stay in
 * step.
 */
#include "planner/dialogs/SortDilg.h"

#include <iterator>

#include "engine/sound/engine_sound.h"
#include "planner/dialogs/dilg_colors.h"
#include "planner/lines/char_lines.h"

namespace {

// The column each criterion sorts by.
enum { NAME = 0, ADRS = 1, PHON = 2, EMAL = 3 };

struct Criterion {
  const char* text;
  int voice;  // the character's line for it
  int column;
};

// In the order offered; the list keeps it.
const Criterion kCriteria[] = {
    {"Alphabetical", 121, NAME},
    {"Alien Traits", 174, ADRS},
    {"Wholesomeness", 175, ADRS},
    {"Similarities to a primate", 176, PHON},
    {"Likelyhood of appearing in a pleasant but embarassing dream", 178, EMAL},
    {"Bad attitude", 179, NAME},
    {"Sense of civic duty", 180, ADRS},
    {"General bad taste", 181, PHON},
    {"Neediness for hugs", 182, EMAL},
    {"Spiritual corruption", 183, NAME},
    {"Aesthetically pleasing skull shape", 184, ADRS},
    {"Mutual dislikes", 186, PHON},
    {"Spiritual emptiness", 187, EMAL},
    {"Likelihood of lighting dynamite with a cigar", 188, NAME},
    {"Willingness to believe in angels and magic beans", 189, ADRS},
    {"Dislike of sunlight", 190, PHON},
    {"Durability", 191, EMAL},
    {"Thoughtfulness", 192, NAME},
    {"Mental capacity", 124, NAME},
};

}  // namespace

SortDilg::SortDilg(CWnd* pParent)
    : CDialog(IDD_SORT_DILG, pParent), m_pDocu(nullptr), m_pView(nullptr), m_pBrush(new CBrush(kDilgBackColor)) {}

// Frees the brush of a dialog that was never shown; after OnDestroy the pointer is null and the
// delete does nothing.
SortDilg::~SortDilg() { delete m_pBrush; }

BEGIN_MESSAGE_MAP(SortDilg, CDialog)
  ON_LBN_DBLCLK(IDC_SORT_LIST, OnDblClkCriterion)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void SortDilg::SortDilgPassDocu(CPlovDoc* pDocu, ContactListPage* pView) {
  m_pDocu = pDocu;
  m_pView = pView;
}

void SortDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SORT_LIST, m_CriteriaList);
}

BOOL SortDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const Criterion& c : kCriteria) {
    int n = m_CriteriaList.AddString(c.text);
    m_CriteriaList.SetItemData(n, DWORD_PTR(c.voice));
  }
  PlaySfx(".\\Audio", SFX_DIALOG_OPEN);
  return TRUE;
}

void SortDilg::OnDblClkCriterion() {
  int nSel = m_CriteriaList.GetCurSel();
  // The row also indexes kCriteria, so list order must equal table order: row 5, "Bad attitude",
  // gives voice 179 and column NAME.
  if (nSel == LB_ERR || nSel >= int(std::size(kCriteria))) return;
  DWORD_PTR nVoice = m_CriteriaList.GetItemData(nSel);
  // Category 8 plays the index itself as the line number, so the stored voice needs no mapping.
  // Failed item data only skips the line; the sort still follows.
  if (nVoice != DWORD_PTR(LB_ERR)) PlayCharLine(".\\audio", 8, int(nVoice), 0);
  if (m_pView) m_pView->ReloadContactList(kCriteria[nSel].column);
}

// The list keeps the system's colours.
HBRUSH SortDilg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // The brush is null once OnDestroy has run, and later requests fall through to the base class.
  if (m_pBrush)
    if (HBRUSH hbr = DilgCtlColor(pDC, pWnd, nCtlColor, *m_pBrush)) return hbr;
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

// Unlike the other dialogs, it closes without a sound.
void SortDilg::OnDestroy() {
  delete m_pBrush;
  m_pBrush = nullptr;
  CDialog::OnDestroy();
}
