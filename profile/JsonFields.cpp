/*
 * Makes floats fit for JSON, which cannot express NaN or infinity; those become 0.
 */
#include "profile/JsonFields.h"

#include "engine/io/Json.h"

namespace qb::json {

double FloatValue(float value) {
  if (!std::isfinite(value)) return 0.0;
  return engine::JsonFloat(value);
}

}  // namespace qb::json
