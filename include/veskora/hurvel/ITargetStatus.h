// A status request for the real printer that translates the printer's
// answer into the emulated printer's status bytes. Declared here, implemented
// by the target converter. getType answers statusActionType.
#ifndef VESKORA_HURVEL_ITARGETSTATUS_H
#define VESKORA_HURVEL_ITARGETSTATUS_H

#include <veskora/dravik/IStatusSchema.h>
#include <veskora/hurvel/IHurvel.h>

#include <cstddef>

namespace com {
namespace veskora {
namespace hurvel {

class ITargetStatus : public IHurvel {
public:
    enum TranslateResponseException {
        invalidResponseBufferException = 0,
        invalidReqLengthBufferException = 1,
        responseTooSmallException = 2,
        badResponseFormatException = 3,
        outBufferTooSmallException = 4,
        translatedStatusNotFixedLengthException = 5
    };

    // Which status request of the emulated printer this answers.
    virtual dravik::IStatusSchema::SupportStatusCommandType getStatusCommandType() const = 0;
    // The request bytes for the real printer, their count through length.
    virtual const unsigned char* getRequestCmd(size_t* length) const = 0;
    // Response bytes to read before the full length can be judged.
    virtual size_t getMinimumResponseLength() const = 0;
    virtual size_t getCompleteResponseLength(const unsigned char* minimumResponse,
                                             size_t responseLength) const = 0;
    virtual bool isTranslatedStatusFixedLength() const = 0;
    virtual size_t getTranslatedStatusLength() const = 0;
    // Turns the printer's complete response into emulated status bytes in
    // out, storing their count through reqLength.
    virtual void translateResponse(const unsigned char* response, size_t responseLength,
                                   unsigned char* out, size_t outLength,
                                   size_t* reqLength) const = 0;

protected:
    ~ITargetStatus() = default;
};

}  // namespace hurvel
}  // namespace veskora
}  // namespace com

#endif
