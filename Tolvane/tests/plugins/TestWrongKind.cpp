// A plug-in whose factory answers a kind string that no caller asks for.
#include <string>

#include "veskora/IFactory.h"

namespace {

class WrongKindFactory : public com::veskora::IFactory {
public:
    const std::string& getFactoryType() const override { return d_factoryType; }

private:
    const std::string d_factoryType = "PreprocessorFactory ";
};

const WrongKindFactory sd_factory;

}  // namespace

extern "C" VESKORA_EXPORT const com::veskora::IFactory* getFactory() { return &sd_factory; }
