#include "planner/dialogs/VidClipDilg.h"

#include <cstdio>
#include <string>

#include "planner/dialogs/MsgDilg.h"
#include "planner/lines/char_lines.h"
#include "platform/crt/crt_rand.h"
#include "engine/clip/engine_clip.h"
#include "engine/util/engine_util.h"
#include "planner/res/resource.h"

int g_bClipPlaying = 0;

namespace {
constexpr int kClipCount = 74;
constexpr int kClipX = 27, kClipY = 27;  // the screen's top-left in the set
}  // namespace

VidClipDilg::VidClipDilg(CWnd* pParent) : CDialog(IDD_VIDCLIP_DILG, pParent) {}

BEGIN_MESSAGE_MAP(VidClipDilg, CDialog)
  ON_WM_PAINT()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

void VidClipDilg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_VIDCLIP_POSTER, m_Poster);
}

BOOL VidClipDilg::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  // The clip plays before the modal loop would first show the dialog.
  ShowWindow(SW_SHOW);
  PlayClip();
  return TRUE;
}

void VidClipDilg::PlayClip() {
  char name[16];
  std::snprintf(name, sizeof name, "CIN%4.4d.smk", crt::rand() % kClipCount);
  const char* found = FindDataFile("\\smks", name);
  if (!found || GetFileAttributesA(found) == INVALID_FILE_ATTRIBUTES) {
    MsgDilg msg;
    msg.SetText("Let's try putting in the CD first");
    msg.DoModal();
    return;
  }
  // Handlers that run while the clip plays may look up files of their own.
  const std::string path = found;
  g_bClipPlaying = 1;
  {
    CClientDC dc(this);
    if (SmkPlay(path.c_str(), kClipX, kClipY, m_hWnd, dc.GetSafeHdc()) != 0) g_bClipPlaying = 0;
  }
  EndDialog(-1);
}

// The clip draws itself; there is nothing else to paint.
void VidClipDilg::OnPaint() { CPaintDC dc(this); }

// The close box or Alt+F4, also while the clip plays (the player dispatches them): Escape
// reported to the player stops the clip.
void VidClipDilg::OnClose() {
  if (g_bClipPlaying) {
    PlayCharLine(".\\audio", 10, 0, 0);
    g_nLastKey = 27;
  }
  CDialog::OnClose();
}
