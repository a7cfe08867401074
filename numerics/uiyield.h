#pragma once
// Library-internal: lets the user-interface event loop process pending events
// during a long computation. Does nothing off the user-interface thread or
// without an application object.

namespace vemra::detail {

void processpendingevents();

}  // namespace vemra::detail
