// The one instance of the lock shared with the window's service thread.
#include "service_lock.h"

ServiceLock serviceLock;
