#include "puzzle/queue/PathPoint.h"

#include "puzzle/queue/Stickman.h"

namespace Veltrasko {

void PathPoint::SetStickman(Stickman* value) { stickman = value; }

Stickman* PathPoint::GetStickman() const { return stickman.Get(); }

}  // namespace Veltrasko
