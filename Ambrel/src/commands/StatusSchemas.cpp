/*
 * Holds the XML texts that Status puts into its schema actions. A Fixed field sets a constant bit,
 * a SensorBound field takes its bit from one named sensor, and a Computed field combines the
 * sensors nested in it, here by OR. Bits without a field keep the value given by bit-pattern, and
 * bit 0 is the lowest. Several sensor ids recur across the texts, so renaming one means changing
 * each place.
 */
#include "StatusSchemas.h"

namespace com {
namespace veskora {
namespace ambrel {

// The fixed bits make byte 0 0x23 and byte 1 0x06. An open cover sets its own bit 5 and the
// offline bit 3 in byte 2, giving 0x28; missing paper sets bit 3 in both byte 2 and byte 5. Bytes
// 4, 6 and 8 have no fields and stay 0x00. The five counter bits skip bit 4 of byte 7: with
// printCounterBit2 and printCounterBit0 set, the byte is 0x0A, and with all five it is 0x6E.
const char* const StatusSchemas::sd_multiByteSchema =
    "<BinaryStatusSchema length=\"9\" bit-pattern=\"0x00\">\n"
    "\t<!-- byte 0: fixed bits -->\n"
    "\t<Field type=\"Fixed\" byte=\"0\" bit=\"5\" value=\"true\"/>\n"
    "\t<Field type=\"Fixed\" byte=\"0\" bit=\"1\" value=\"true\"/>\n"
    "\t<Field type=\"Fixed\" byte=\"0\" bit=\"0\" value=\"true\"/>\n"
    "\t<!-- byte 1: fixed bits -->\n"
    "\t<Field type=\"Fixed\" byte=\"1\" bit=\"1\" value=\"true\"/>\n"
    "\t<Field type=\"Fixed\" byte=\"1\" bit=\"2\" value=\"true\"/>\n"
    "\t<!-- byte 2 -->\n"
    "\t<Field type=\"SensorBound\" byte=\"2\" bit=\"5\" id=\"coverOpen\" default=\"false\"/>\n"
    "\t<!-- byte 2 bit 3: offline -->\n"
    "\t<Field type=\"Computed\" byte=\"2\" bit=\"3\" operator=\"or\">\n"
    "\t\t<Field type=\"SensorBound\" id=\"coverOpen\" default=\"false\"/>\n"
    "\t\t<Field type=\"SensorBound\" id=\"paperEmpty\" default=\"false\"/>\n"
    "\t\t<Field type=\"SensorBound\" id=\"headOverTemp\" default=\"false\"/>\n"
    "\t\t<Field type=\"SensorBound\" id=\"unrecoverableError\" default=\"false\"/>\n"
    "\t\t<Field type=\"SensorBound\" id=\"autocutterError\" default=\"false\"/>\n"
    "\t\t<Field type=\"SensorBound\" id=\"mechanicalError\" default=\"false\"/>\n"
    "\t</Field>\n"
    "\t<Field type=\"SensorBound\" byte=\"2\" bit=\"2\" id=\"peripheralSwitchClosed\" default=\"false\"/>\n"
    "\t<!-- byte 3: errors -->\n"
    "\t<Field type=\"SensorBound\" byte=\"3\" bit=\"6\" id=\"headOverTemp\" default=\"false\"/>\n"
    "\t<Field type=\"SensorBound\" byte=\"3\" bit=\"5\" id=\"unrecoverableError\" default=\"false\"/>\n"
    "\t<Field type=\"SensorBound\" byte=\"3\" bit=\"3\" id=\"autocutterError\" default=\"false\"/>\n"
    "\t<Field type=\"SensorBound\" byte=\"3\" bit=\"2\" id=\"mechanicalError\" default=\"false\"/>\n"
    "\t<!-- byte 4: not used -->\n"
    "\t<!-- byte 5: paper -->\n"
    "\t<Field type=\"SensorBound\" byte=\"5\" bit=\"3\" id=\"paperEmpty\" default=\"false\"/>\n"
    "\t<!-- byte 5 bit 2: paperNearEnd -->\n"
    "\t<Field type=\"Computed\" byte=\"5\" bit=\"2\" operator=\"or\">\n"
    "\t\t<Field type=\"SensorBound\" id=\"paperNearEnd\" default=\"false\"/>\n"
    "\t\t<Field type=\"SensorBound\" id=\"paperNearEndInner\" default=\"false\"/>\n"
    "\t</Field>\n"
    "\t<Field type=\"SensorBound\" byte=\"5\" bit=\"1\" id=\"paperNearEndOuter\" default=\"false\"/>\n"
    "\t<!-- byte 6: not used -->\n"
    "\t<!-- byte 7: print counter -->\n"
    "\t<Field type=\"SensorBound\" byte=\"7\" bit=\"6\" id=\"printCounterBit4\" default=\"false\"/>\n"
    "\t<Field type=\"SensorBound\" byte=\"7\" bit=\"5\" id=\"printCounterBit3\" default=\"false\"/>\n"
    "\t<Field type=\"SensorBound\" byte=\"7\" bit=\"3\" id=\"printCounterBit2\" default=\"false\"/>\n"
    "\t<Field type=\"SensorBound\" byte=\"7\" bit=\"2\" id=\"printCounterBit1\" default=\"false\"/>\n"
    "\t<Field type=\"SensorBound\" byte=\"7\" bit=\"1\" id=\"printCounterBit0\" default=\"false\"/>\n"
    "</BinaryStatusSchema>\n";

// Missing paper has its own bit 3 and is left out of the OR in bit 2, unlike the offline bit of
// the nine-byte schema. With the receive buffer empty, an open cover gives 0x24 and missing paper
// gives 0x28.
const char* const StatusSchemas::sd_enqSchema =
    "<BinaryStatusSchema length=\"1\" bit-pattern=\"0x00\">\n"
    "\t<Field type=\"SensorBound\" byte=\"0\" bit=\"7\" id=\"peripheralSwitchClosed\" default=\"false\"/>\n"
    "\t<Field type=\"SensorBound\" byte=\"0\" bit=\"5\" id=\"receiveBufferEmpty\" default=\"false\"/>\n"
    "\t<Field type=\"SensorBound\" byte=\"0\" bit=\"3\" id=\"paperEmpty\" default=\"false\"/>\n"
    "\t<!-- bit 2: other errors -->\n"
    "\t<Field type=\"Computed\" byte=\"0\" bit=\"2\" operator=\"or\">\n"
    "\t\t<Field type=\"SensorBound\" id=\"coverOpen\" default=\"false\"/>\n"
    "\t\t<Field type=\"SensorBound\" id=\"headOverTemp\" default=\"false\"/>\n"
    "\t\t<Field type=\"SensorBound\" id=\"unrecoverableError\" default=\"false\"/>\n"
    "\t\t<Field type=\"SensorBound\" id=\"autocutterError\" default=\"false\"/>\n"
    "\t\t<Field type=\"SensorBound\" id=\"mechanicalError\" default=\"false\"/>\n"
    "\t</Field>\n"
    "</BinaryStatusSchema>\n";

// Reports paper only; cover and error sensors do not appear. Starting from 0x10, missing paper
// gives 0x18, either paperNearEnd or paperNearEndInner gives 0x14, and paperNearEndOuter gives
// 0x30. With all of them set the byte is 0x3C.
const char* const StatusSchemas::sd_eotSchema =
    "<BinaryStatusSchema length=\"1\" bit-pattern=\"0x10\">\n"
    "\t<Field type=\"SensorBound\" byte=\"0\" bit=\"5\" id=\"paperNearEndOuter\" default=\"false\"/>\n"
    "\t<Field type=\"SensorBound\" byte=\"0\" bit=\"3\" id=\"paperEmpty\" default=\"false\"/>\n"
    "\t<Field type=\"Computed\" byte=\"0\" bit=\"2\" operator=\"or\">\n"
    "\t\t<Field type=\"SensorBound\" id=\"paperNearEnd\" default=\"false\"/>\n"
    "\t\t<Field type=\"SensorBound\" id=\"paperNearEndInner\" default=\"false\"/>\n"
    "\t</Field>\n"
    "</BinaryStatusSchema>\n";

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
