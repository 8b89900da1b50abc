#include "prediction/racekouzou.h"
