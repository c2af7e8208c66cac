// A source emulator for the plug-in loading test. It links the device-action
// library, as the real source emulator does, so that library is in the global
// symbol scope when the core opens the converter. Each input byte becomes one
// action: 'f' a 24-dot feed, 'c' a full cut after feeding, 's' a status
// request whose one status bit follows the cover; other bytes become nothing.
#include <veskora/CountedObject.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/dravik/IDravikFactory.h>
#include <veskora/tolvane/IBinaryDataBlock.h>
#include <veskora/tolvane/ISourceEmulatorFactory.h>

#include <string>

using namespace com::veskora;
using configuration::IConfigurationSet;
using dravik::IDravik;
using dravik::IDravikVector;

namespace {

class PravonTestSource : public CountedObject<tolvane::ISourceEmulator> {
public:
    PravonTestSource() {}
    void setConfiguration(AutoRefCounted<IConfigurationSet>,
                          AutoRefCounted<IConfigurationSet>) override {}
    void initialize() override {}
    AutoRefCounted<IDravikVector> produceDraviks(
        AutoRefCounted<tolvane::IBinaryDataBlock> data) override {
        const dravik::IDravikFactory* factory = getDravikFactory();
        AutoRefCounted<IDravikVector> draviks = factory->createDravikVector();
        for (uint32_t i = 0; i < data->getTotalLength(); ++i) {
            switch (data->getByte(i)) {
                case 'f': {
                    AutoRefCounted<dravik::IPaperFeedMotorAction> feed =
                        factory->createPaperFeedMotorAction();
                    feed->setMotorAction(dravik::IPaperFeedMotorAction::feedDotsMotorAction);
                    feed->setDots(24, 203);
                    draviks->putLast(static_pointer_cast<IDravik>(feed));
                    break;
                }
                case 'c': {
                    AutoRefCounted<dravik::IPaperCutterAction> cut =
                        factory->createPaperCutterAction();
                    cut->setFeedToCutter(true);
                    cut->setCutPercentage(100);
                    draviks->putLast(static_pointer_cast<IDravik>(cut));
                    break;
                }
                case 's': {
                    AutoRefCounted<dravik::IStatusSchema> status =
                        factory->createStatusSchemaAction();
                    status->setSchema(
                        "<BinaryStatusSchema length=\"1\"><Field type=\"SensorBound\" "
                        "byte=\"0\" bit=\"0\" id=\"coverOpen\" default=\"false\"/>"
                        "</BinaryStatusSchema>");
                    draviks->putLast(static_pointer_cast<IDravik>(status));
                    break;
                }
                default:
                    break;
            }
        }
        return draviks;
    }
    int getAutoRetrySetting() override { return 0; }

protected:
    virtual ~PravonTestSource() {}
};

class PravonTestSourceFactory : public tolvane::ISourceEmulatorFactory {
public:
    const std::string& getFactoryType() const override { return d_factoryType; }
    AutoRefCounted<tolvane::ICommandParser> createCommandParser(
        AutoRefCounted<IConfigurationSet>) const override {
        return AutoRefCounted<tolvane::ICommandParser>();
    }
    AutoRefCounted<tolvane::ISourceEmulator> createSourceEmulator(
        AutoRefCounted<IConfigurationSet>) const override {
        return AutoRefCounted<tolvane::ISourceEmulator>(new PravonTestSource);
    }

private:
    const std::string d_factoryType = "SourceEmulatorFactory";
};

const PravonTestSourceFactory sd_factory;

}  // namespace

extern "C" VESKORA_EXPORT const IFactory* getFactory() { return &sd_factory; }
