#include "ui/screens/occasion/occasion_tab.h"
