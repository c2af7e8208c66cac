// A plug-in library that exports no getFactory.
#include "veskora/IFactory.h"

extern "C" VESKORA_EXPORT int getFactoryType() { return 0; }
