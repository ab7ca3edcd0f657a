#include "ui/progress/WorldLevelNode.h"
