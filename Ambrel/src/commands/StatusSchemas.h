// The status schema texts of the three status requests: how the emulated
// printer's status bytes are built from the real printer's sensor readings.
// Each is one BinaryStatusSchema document; its fields stand in the order in
// which they are placed (a later placement of the same bit wins).
#ifndef AMBREL_COMMANDS_STATUSSCHEMAS_H
#define AMBREL_COMMANDS_STATUSSCHEMAS_H

namespace com {
namespace veskora {
namespace ambrel {

class StatusSchemas {
public:
    // ESC ACK SOH: nine status bytes.
    static const char* const sd_multiByteSchema;
    // ENQ: one status byte.
    static const char* const sd_enqSchema;
    // EOT: one status byte, bit 4 always set.
    static const char* const sd_eotSchema;

private:
    StatusSchemas();
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
