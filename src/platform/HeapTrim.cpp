#include "platform/HeapTrim.h"

#include <cstdlib>  // before the test below: it is what defines __GLIBC__
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace gp {

bool ReturnFreeHeap() {
#if defined(__GLIBC__)
    // Also the free pages between used blocks, not only the heap's top.
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

}  // namespace gp
