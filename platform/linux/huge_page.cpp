// Memory on one huge page, through madvise.
#include "huge_page.h"

#include <sys/mman.h>

void keepOnHugePage(void* memory, std::size_t bytes) { madvise(memory, bytes, MADV_HUGEPAGE); }
