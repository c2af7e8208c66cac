// A status request of the emulated printer: an XML schema that turns named
// sensor readings into the emulated printer's status bytes. setSchema throws
// schemaParserFailureException for any bad text and leaves the schema empty.
// executeSchema stores the status length in *reqLength first, then fills
// out; a short buffer throws outBufferTooSmallException.
#ifndef VESKORA_DRAVIK_ISTATUSSCHEMA_H
#define VESKORA_DRAVIK_ISTATUSSCHEMA_H

#include <veskora/IRefCounted.h>
#include <veskora/dravik/IDravik.h>
#include <veskora/dravik/ISensorVector.h>

#include <cstddef>
#include <string>

namespace com {
namespace veskora {
namespace dravik {

class IStatusSchema : public IDravik {
public:
    enum StatusSchemaException {
        nullOutBufferException = 0,
        outBufferTooSmallException = 1,
        schemaParserFailureException = 2,
        statusNotFixedLengthException = 3
    };

    enum SupportStatusCommandType {
        unknown = 0,
        EnqCmdType = 1,
        EotCmdType = 2,
        DleEot1CmdType = 3,
        DleEot2CmdType = 4,
        DleEot3CmdType = 5,
        DleEot4CmdType = 6,
        DleEot5Cmdtype = 7
    };

    virtual void setSchema(const std::string& schema) = 0;
    virtual void setStatusCommandType(SupportStatusCommandType type) = 0;
    virtual SupportStatusCommandType getStatusCommandType() const = 0;
    virtual bool isStatusFixedLength() const = 0;
    virtual size_t getStatusLength() const = 0;
    virtual void executeSchema(AutoRefCounted<const ISensorVector> sensorReadings, unsigned char* out,
                               size_t outLength, size_t* reqLength) = 0;

protected:
    ~IStatusSchema() = default;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
