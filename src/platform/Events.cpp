// Listener ids and event helpers.
#include "platform/Events.h"

#include "platform/DisplayObject.h"

namespace tirvo {

ListenerId NextListenerId() {
  static ListenerId s_Next = 1;
  return s_Next++;
}

Point PointerEvent::Local() const { return currentTarget ? currentTarget->StageToLocal(StagePoint()) : StagePoint(); }

}  // namespace tirvo
