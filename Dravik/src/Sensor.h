// One named sensor reading; id "" and value false at creation.
#ifndef VESKORA_DRAVIK_SENSOR_H
#define VESKORA_DRAVIK_SENSOR_H

#include <veskora/CountedObject.h>
#include <veskora/dravik/ISensor.h>

#include <string>

namespace com {
namespace veskora {
namespace dravik {

class Sensor : public CountedObject<ISensor> {
public:
    Sensor();

    void setId(const std::string& id) override;
    const std::string& getId() const override;
    void setValue(bool value) override;
    bool getValue() const override;

private:
    std::string d_id;
    bool d_value;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
