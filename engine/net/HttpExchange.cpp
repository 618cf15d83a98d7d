#include "engine/net/HttpExchange.h"

namespace gw {

const char* HttpTransportErrorName(HttpTransportError error) {
    switch (error) {
        case HttpTransportError::None: return "none";
        case HttpTransportError::CouldNotConnect: return "could not connect";
        case HttpTransportError::TimedOut: return "timed out";
        case HttpTransportError::Dropped: return "connection dropped";
        case HttpTransportError::TooLarge: return "reply too large";
        case HttpTransportError::BadRequest: return "bad request";
        case HttpTransportError::Tls: return "TLS failure";
        case HttpTransportError::Cancelled: return "cancelled";
        case HttpTransportError::Other: return "transport failure";
    }
    return "transport failure";
}

}  // namespace gw
