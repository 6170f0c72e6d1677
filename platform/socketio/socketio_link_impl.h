/*
 * Drives one WebSocket connection as a chain of asynchronous steps: Start resolves the host, then
 * OnResolve, OnTcp and StartWebSocket each begin the next step when the one before completes.
 * After the handshake a read loop and a write queue run side by side. Failures of these steps meet
 * in Lose, which reports once and tears down through Abort. The flags have no lock, so calls and
 * completions must stay on the strand. Completion handlers hold a shared pointer, which keeps the
 * link alive while operations are pending, and _dead stops late ones from going on.
 */
#pragma once
// The link of socketio_link.h on Boost.Beast's WebSocket stream, plain or over TLS. Private to
// socketio_link_plain.cpp and socketio_link_tls.cpp, which instantiate one kind each.
#include <openssl/ssl.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <chrono>
#include <deque>

#include "platform/socketio/socketio_client.h"
#include "platform/socketio/socketio_link.h"

namespace Platform::SocketIo {

namespace LinkDetail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// Cuts to whole milliseconds and turns negative input into 0: 2.5 gives 2500 ms, -1 gives 0.
inline std::chrono::milliseconds Millis(double seconds) {
    return std::chrono::milliseconds(static_cast<int64_t>(std::max(0.0, seconds) * 1000.0));
}

template <bool TLS>
class LinkImpl final : public Link, public std::enable_shared_from_this<LinkImpl<TLS>> {
public:
    using Ws = std::conditional_t<TLS, websocket::stream<beast::ssl_stream<beast::tcp_stream>>,
                                  websocket::stream<beast::tcp_stream>>;

    LinkImpl(Strand strand, ssl::context* tls, Endpoint endpoint, const SocketIoOptions& options, Callbacks callbacks)
        : _strand(strand), _resolver(strand), _ws(MakeStream(strand, tls)), _endpoint(std::move(endpoint)),
          _connectTimeout(Millis(options.connectTimeout)), _maxIncoming(options.maxIncomingBytes) {
        _callbacks = std::move(callbacks);
    }

    void Start() override {
        // shared_from_this works only once a shared_ptr owns the link, so this step cannot move
        // into the constructor.
        auto self = this->shared_from_this();
        _resolver.async_resolve(_endpoint.host, _endpoint.port,
                                [self](beast::error_code ec, tcp::resolver::results_type results) {
                                    self->OnResolve(ec, std::move(results));
                                });
    }

    void Send(std::string frame) override {
        // Frames sent after Close or teardown are dropped without a report. Frames sent before the
        // handshake wait in _outbox until Flush finds _open set.
        if (_dead || _closeQueued) return;
        _outbox.push_back(std::move(frame));
        Flush();
    }

    void Close(std::function<void()> closed) override {
        _onClosed = std::move(closed);
        if (_dead) return Finished();
        // Before the handshake is done there is no WebSocket to close in order, so frames still
        // queued are given up.
        if (!_open) return Abort(std::move(_onClosed));
        _closeQueued = true;
        Flush();
    }

    void Abort(std::function<void()> closed) override {
        // An empty `closed` keeps the callback stored by an earlier Close, so that it still runs
        // when Lose or the close completion calls Abort.
        if (closed) _onClosed = std::move(closed);
        _dead = true;
        _resolver.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().close(ignored);
        // Let the cancelled operations finish first; then the socket is really idle.
        asio::post(_strand, [self = this->shared_from_this()] { self->Finished(); });
    }

private:
    static Ws MakeStream(Strand strand, ssl::context* tls) {
        if constexpr (TLS) return Ws(strand, *tls);
        else return Ws(strand);
    }

    void Finished() {
        // Abort may post this more than once; later runs find no callback, so a stored one runs
        // only once. It is cleared explicitly because a moved-from std::function is left in an
        // unspecified state.
        if (auto done = std::move(_onClosed)) {
            _onClosed = nullptr;
            done();
        }
    }

    void Lose(std::string reason, std::string detail) {
        // The callback is moved out before Detach clears it, and it runs last, so an owner that
        // calls Send or Close from inside it meets a link already marked dead.
        auto lost = std::move(_callbacks.lost);
        Detach();
        Abort({});
        if (lost) lost(std::move(reason), std::move(detail));
    }

    void OnResolve(beast::error_code ec, tcp::resolver::results_type results) {
        if (_dead) return;
        if (ec) return Lose("transport error", "the host name did not resolve (" + ec.message() + ")");
        // One deadline covers the TCP connection and the TLS handshake together; StartWebSocket
        // lifts it.
        beast::get_lowest_layer(_ws).expires_after(_connectTimeout);
        auto self = this->shared_from_this();
        beast::get_lowest_layer(_ws).async_connect(results, [self](beast::error_code e, const tcp::endpoint&) {
            self->OnTcp(e);
        });
    }

    void OnTcp(beast::error_code ec) {
        if (_dead) return;
        if (ec) return Lose("transport error", "TCP connection failed (" + ec.message() + ")");
        if constexpr (TLS) {
            auto& tlsStream = _ws.next_layer();
            beast::error_code addrError;
            asio::ip::make_address(_endpoint.host, addrError);
            // SNI carries names only, never address literals.
            if (addrError && !SSL_set_tlsext_host_name(tlsStream.native_handle(), _endpoint.host.c_str()))
                return Lose("transport error", "TLS set-up failed (server name)");
            tlsStream.set_verify_mode(ssl::verify_peer);
            // Verifying the chain alone would accept a trusted certificate issued for another
            // host. The check is set on the stream because the context is shared by links to
            // different hosts.
            tlsStream.set_verify_callback(ssl::host_name_verification(_endpoint.host));
            auto self = this->shared_from_this();
            tlsStream.async_handshake(ssl::stream_base::client, [self](beast::error_code e) {
                if (self->_dead) return;
                if (e) return self->Lose("transport error", "TLS handshake failed (" + e.message() + ")");
                self->StartWebSocket();
            });
        } else {
            StartWebSocket();
        }
    }

    void StartWebSocket() {
        // The WebSocket stream's own timeouts take over, and the TCP stream's timer must be off so
        // that the two do not interfere. With a connectTimeout of 10 s, the WebSocket handshake
        // gets a fresh 10 s.
        beast::get_lowest_layer(_ws).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = _connectTimeout;        // also bounds the closing handshake
        timeouts.idle_timeout = websocket::stream_base::none();   // the Engine.IO heartbeat watches
        timeouts.keep_alive_pings = false;
        _ws.set_option(timeouts);
        _ws.set_option(websocket::stream_base::decorator([](websocket::request_type& req) {
            req.set(beast::http::field::user_agent, "cosplay-closet-socketio/1");
        }));
        _ws.read_message_max(_maxIncoming);
        auto self = this->shared_from_this();
        _ws.async_handshake(_endpoint.hostHeader, _endpoint.target, [self](beast::error_code e) {
            if (self->_dead) return;
            if (e) return self->Lose("transport error", "WebSocket handshake failed (" + e.message() + ")");
            self->_open = true;
            self->_ws.text(true);
            // Runs before the first read, so the owner hears of the opening before any frame. The
            // callback may abort the link, which is why Read and Flush test _dead again.
            if (self->_callbacks.open) self->_callbacks.open();
            self->Read();
            self->Flush();
        });
    }

    void Read() {
        if (_dead) return;
        auto self = this->shared_from_this();
        _ws.async_read(_buffer, [self](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (_dead) return;
        if (ec) {
            if (ec == websocket::error::closed) return Lose("transport close", "the server closed the WebSocket");
            return Lose("transport error", "read failed (" + ec.message() + ")");
        }
        std::string text = beast::buffers_to_string(_buffer.data());
        // async_read appends to the buffer, so without this the next message would arrive joined
        // to this one.
        _buffer.consume(_buffer.size());
        const bool binary = !_ws.got_text();
        if (_callbacks.frame) _callbacks.frame(std::move(text), binary);
        Read();   // also after detaching, so that a closing handshake can complete
    }

    // Beast allows one write or close at a time, and _writing keeps to that. With A and B queued
    // and then Close called, the completion of A starts B, and the completion of B finds the queue
    // empty and sends the close frame.
    void Flush() {
        if (_writing || !_open || _dead) return;
        auto self = this->shared_from_this();
        if (_outbox.empty()) {
            if (_closeQueued && !_closeSent) {
                _closeSent = true;
                _writing = true;
                _ws.async_close(websocket::close_code::normal, [self](beast::error_code) {
                    self->_writing = false;
                    self->Abort({});
                });
            }
            return;
        }
        _writing = true;
        // The write only borrows the string, so it is popped after completion. Send may append
        // meanwhile, since push_back on a deque leaves references to its elements valid.
        _ws.async_write(asio::buffer(_outbox.front()), [self](beast::error_code ec, size_t) {
            self->_writing = false;
            if (self->_dead) return;
            if (ec) return self->Lose("transport error", "write failed (" + ec.message() + ")");
            self->_outbox.pop_front();
            self->Flush();
        });
    }

    Strand _strand;
    tcp::resolver _resolver;
    Ws _ws;
    Endpoint _endpoint;
    std::chrono::milliseconds _connectTimeout;
    size_t _maxIncoming;
    beast::flat_buffer _buffer;
    std::deque<std::string> _outbox;   // the head is being written
    // Of these flags only _writing goes back to false; the others are set once and stay set.
    bool _open = false;
    bool _writing = false;
    bool _closeQueued = false;
    bool _closeSent = false;
    bool _dead = false;
    std::function<void()> _onClosed;
};

// Defined in socketio_link_plain.cpp.
std::shared_ptr<Link> MakePlainLink(Strand strand, Endpoint endpoint, const SocketIoOptions& options, Link::Callbacks callbacks);

}  // namespace LinkDetail

}  // namespace Platform::SocketIo
