#include "demo/model/demo_state.h"

namespace umbrane {

std::int16_t gDemoNumber = 0;

}  // namespace umbrane
