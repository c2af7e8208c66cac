// The emulator: initialised from a configuration file or buffer and a plug-in
// directory, it builds the pipeline (preprocessors, source emulator, filters,
// target converter) and runs one buffer of printer bytes through it per
// emulate call. Every operation but the two initialisations throws
// notReadyException until an initialisation has succeeded. Errors are thrown
// by value: a TolvaneException, std::ios_base::failure for a file that cannot
// be opened, read or written, or whatever a plug-in or the configuration
// store throws, passed on unchanged. A failed initialisation leaves the
// emulator not ready; created through getTolvaneFactory()->createTolvane().
#ifndef VESKORA_TOLVANE_ITOLVANE_H
#define VESKORA_TOLVANE_ITOLVANE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "veskora/IRefCounted.h"

namespace com {
namespace veskora {
namespace hurvel {
class IHurvelVector;
}

namespace tolvane {

class ITolvane : public IRefCounted {
public:
    enum TolvaneException {
        configurationSerializationException = 0,
        requiredSettingMissingException = 1,
        badSourceEmulator = 2,
        badTargetConverter = 3,
        notReadyException = 4
    };

    // The set type follows the file ending: ".bin" or ".xml", any case.
    // Throws configurationSerializationException for another ending or a
    // file that does not parse, std::ios_base::failure for a file that cannot
    // be opened or read (or an XML value that does not read as its type),
    // requiredSettingMissingException when the source emulator or target
    // converter plug-in setting is missing or not a string, and
    // badSourceEmulator or badTargetConverter when that plug-in cannot be
    // loaded.
    virtual void initialize(const std::string& filePath, const std::string& pluginDirPath) = 0;
    // The same for configuration bytes of the set type "XMLConfigurationSet"
    // or "BinaryConfigurationSet"; another type name, or bytes that do not
    // parse, throw configurationSerializationException.
    virtual void initialize(const std::string& type, const unsigned char* in, size_t inLength,
                            const std::string& pluginDirPath) = 0;
    // A file that cannot be written throws std::ios_base::failure and leaves
    // the emulator ready; a set that cannot be written resets it and throws
    // configurationSerializationException.
    virtual void saveConfiguration(const std::string& filePath) = 0;
    // Stores the needed length in *reqLength; a too-small buffer resets the
    // emulator and throws configurationSerializationException.
    virtual void serializeConfiguration(unsigned char* out, size_t outLength,
                                        size_t* reqLength) = 0;
    virtual bool checkConfigurationModified() = 0;
    // An empty result means a stage ended the run without output. A
    // plug-in's exception passes out; the emulator stays ready.
    virtual AutoRefCounted<hurvel::IHurvelVector> emulate(const unsigned char* commands,
                                                          uint32_t length) = 0;
    virtual int getAutoRetrySetting() = 0;

protected:
    ~ITolvane() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
