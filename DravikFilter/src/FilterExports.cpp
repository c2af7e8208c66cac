/*
 * Both exported entry points answer the same object, the one pluginFactory returns.
 */
#include "FilterFactory.h"

const com::veskora::IFactory* getFactory() { return com::veskora::dravikfilter::pluginFactory(); }

const com::veskora::tolvane::IDravikFilterFactory* getDravikFilterFactory() {
    return com::veskora::dravikfilter::pluginFactory();
}
