// The plain (ws:) WebSocket link: Boost.Beast's stream over TCP, instantiated here only.
#include "platform/socketio/socketio_link_impl.h"

namespace Platform::SocketIo::LinkDetail {

std::shared_ptr<Link> MakePlainLink(Strand strand, Endpoint endpoint, const SocketIoOptions& options, Link::Callbacks callbacks) {
    return std::make_shared<LinkImpl<false>>(strand, nullptr, std::move(endpoint), options, std::move(callbacks));
}

}  // namespace Platform::SocketIo::LinkDetail
