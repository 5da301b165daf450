// The platform's record on Windows stays on small pages: Windows gives large
// pages only through VirtualAlloc to a program holding the privilege to lock
// memory, which a player's account does not have, and never to a program's
// own data; its record is aligned to a small page (platform_state.h).
#include "huge_page.h"

void keepOnHugePage(void*, std::size_t) {}
