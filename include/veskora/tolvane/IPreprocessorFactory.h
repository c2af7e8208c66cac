// A preprocessor plug-in's factory, kind string "PreprocessorFactory".
#ifndef VESKORA_TOLVANE_IPREPROCESSORFACTORY_H
#define VESKORA_TOLVANE_IPREPROCESSORFACTORY_H

#include "veskora/IFactory.h"
#include "veskora/IRefCounted.h"
#include "veskora/tolvane/IPreprocessor.h"

namespace com {
namespace veskora {
namespace configuration {
class IConfigurationSet;
}

namespace tolvane {

class IPreprocessorFactory : public IFactory {
public:
    virtual AutoRefCounted<IPreprocessor> createPreprocessor(
        AutoRefCounted<configuration::IConfigurationSet> config) const = 0;

protected:
    ~IPreprocessorFactory() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
