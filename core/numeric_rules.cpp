#include "core/numeric_rules.h"
