#pragma once
// `groundworks serve-promo DIR [--port N] [--fault MODE]`: the local promotion server in the
// foreground, on 127.0.0.1 only, one log line per request, until interrupted.
#include <ostream>

#include "platform/net/promo_server.h"

namespace gw {

int RunServePromo(PromoServerOptions options, std::ostream& out, std::ostream& err);

}  // namespace gw
