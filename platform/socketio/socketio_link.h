#pragma once
// The WebSocket under the Socket.IO client, behind a narrow interface: one connection attempt
// and, when it succeeds, the connection (resolve, TCP, TLS for wss:, the WebSocket handshake,
// then a read loop). Boost.Beast's templates are instantiated once per kind of stream, in
// socketio_link_plain.cpp and socketio_link_tls.cpp; this header and the client see only Asio's
// strand. Every call runs on the strand the link was made with.
#include <functional>
#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/strand.hpp>

#include "platform/socketio/socketio_url.h"

namespace Platform {

struct SocketIoOptions;

namespace SocketIo {

using Strand = boost::asio::strand<boost::asio::io_context::executor_type>;

// Reports to its owner until detached; after that it only finishes closing.
class Link {
public:
    struct Callbacks {
        std::function<void()> open;                          // WebSocket handshake done
        std::function<void(std::string, bool binary)> frame; // one message
        std::function<void(std::string reason, std::string detail)> lost;
    };

    virtual ~Link() = default;
    virtual void Start() = 0;
    virtual void Send(std::string frame) = 0;
    // After the queued frames, a close frame; `closed` runs when the close has finished.
    virtual void Close(std::function<void()> closed) = 0;
    // Closes the socket now; `closed` (when given) runs afterwards on the strand.
    virtual void Abort(std::function<void()> closed = {}) = 0;
    // No more reports.
    void Detach() { _callbacks = {}; }

protected:
    Callbacks _callbacks;
};

// The client side of TLS: the system's trusted certificates plus `caFile` (PEM, may be empty),
// peers verified, TLS 1.2 and later. Made once per client and shared by its links.
class TlsContext;
// Nothing, with `error` set, when the settings cannot be made (an unreadable caFile).
std::shared_ptr<TlsContext> MakeTlsContext(const std::string& caFile, std::string& error);

// A link to `endpoint` (a wss: endpoint needs `tls`), not started yet.
std::shared_ptr<Link> MakeLink(Strand strand, TlsContext* tls, Endpoint endpoint, const SocketIoOptions& options,
                               Link::Callbacks callbacks);

}  // namespace SocketIo
}  // namespace Platform
