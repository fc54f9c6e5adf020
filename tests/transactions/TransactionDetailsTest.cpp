// The transaction details popup.

#include "RegisterTesting.h"
