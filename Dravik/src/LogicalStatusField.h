// A logical value of a status schema: a sensor reading, a constant or a
// combination of other fields. Owned by the schema that parsed it.
#ifndef VESKORA_DRAVIK_LOGICALSTATUSFIELD_H
#define VESKORA_DRAVIK_LOGICALSTATUSFIELD_H

namespace com {
namespace veskora {
namespace dravik {

class LogicalStatusField {
public:
    enum LogicalStatusFieldType {
        sensor = 0,
        fixed = 1,
        computed = 2
    };

    virtual ~LogicalStatusField() {}
    virtual bool getValue() const = 0;
    virtual LogicalStatusFieldType getType() const = 0;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
