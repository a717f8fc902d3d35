#pragma once
// Commands of the browser page (no menu holds them yet).

#define ID_BRWS_GO_BACK 32787
#define ID_BRWS_GO_FORWARD 32788
#define ID_BRWS_GO_HOME 32789
#define ID_BRWS_GO_SEARCH 32790
