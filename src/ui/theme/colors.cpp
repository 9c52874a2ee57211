#include "ui/theme/colors.h"
