#include "ui/menu/ContentScreen.h"
