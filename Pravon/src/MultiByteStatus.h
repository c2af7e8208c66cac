// The status object made for one status schema action: the request for the
// real printer (1b 06 01), the length of its multi-byte reply judged from the
// header byte, and the translation of the reply's bits into named sensor
// readings that the action's schema turns into the emulated printer's status
// bytes. Errors are ITargetStatus::TranslateResponseException values, raised
// before anything is written to the output buffer; the object stays usable.
#ifndef VESKORA_PRAVON_MULTIBYTESTATUS_H
#define VESKORA_PRAVON_MULTIBYTESTATUS_H

#include <veskora/CountedObject.h>
#include <veskora/IRefCounted.h>
#include <veskora/dravik/IStatusSchema.h>
#include <veskora/hurvel/ITargetStatus.h>

#include <cstddef>
#include <cstdint>

namespace com {
namespace veskora {
namespace pravon {

class MultiByteStatus : public CountedObject<hurvel::ITargetStatus> {
public:
    // Callers create through here: with the allocation out of their sight,
    // GCC at -O3 no longer guesses another class's destructor for the release
    // and reports a bogus -Warray-bounds on that guess.
    static AutoRefCounted<hurvel::ITargetStatus> create(
        AutoRefCounted<dravik::IStatusSchema> statusSchema);

    explicit MultiByteStatus(AutoRefCounted<dravik::IStatusSchema> statusSchema);

    Type getType() const override;
    dravik::IStatusSchema::SupportStatusCommandType getStatusCommandType() const override;
    const unsigned char* getRequestCmd(size_t* length) const override;
    size_t getMinimumResponseLength() const override;
    size_t getCompleteResponseLength(const unsigned char* minimumResponse,
                                     size_t responseLength) const override;
    bool isTranslatedStatusFixedLength() const override;
    size_t getTranslatedStatusLength() const override;
    void translateResponse(const unsigned char* response, size_t responseLength,
                           unsigned char* out, size_t outLength,
                           size_t* reqLength) const override;

protected:
    virtual ~MultiByteStatus();

private:
    MultiByteStatus(const MultiByteStatus&) = delete;
    MultiByteStatus& operator=(const MultiByteStatus&) = delete;

    AutoRefCounted<dravik::IStatusSchema> d_statusSchema;
};

}  // namespace pravon
}  // namespace veskora
}  // namespace com

#endif
