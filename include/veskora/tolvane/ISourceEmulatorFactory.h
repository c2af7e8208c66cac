// The source emulator plug-in's factory, kind string "SourceEmulatorFactory".
// It creates the emulator and one command parser for each preprocessor; the
// core passes the system configuration set as config.
#ifndef VESKORA_TOLVANE_ISOURCEEMULATORFACTORY_H
#define VESKORA_TOLVANE_ISOURCEEMULATORFACTORY_H

#include "veskora/IFactory.h"
#include "veskora/IRefCounted.h"
#include "veskora/tolvane/ICommandParser.h"
#include "veskora/tolvane/ISourceEmulator.h"

namespace com {
namespace veskora {
namespace configuration {
class IConfigurationSet;
}

namespace tolvane {

class ISourceEmulatorFactory : public IFactory {
public:
    virtual AutoRefCounted<ICommandParser> createCommandParser(
        AutoRefCounted<configuration::IConfigurationSet> config) const = 0;
    virtual AutoRefCounted<ISourceEmulator> createSourceEmulator(
        AutoRefCounted<configuration::IConfigurationSet> config) const = 0;

protected:
    ~ISourceEmulatorFactory() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
