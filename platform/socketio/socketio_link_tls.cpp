// The wss: WebSocket link (Boost.Beast's stream over OpenSSL over TCP, instantiated here only),
// the client's TLS settings, and the choice between the two kinds of link.
#include "platform/socketio/socketio_link_impl.h"

namespace Platform::SocketIo {

// The header only forward-declares this class, so code that passes it around needs no Asio SSL
// headers.
class TlsContext {
public:
    explicit TlsContext(LinkDetail::ssl::context context) : _context(std::move(context)) {}
    LinkDetail::ssl::context& context() { return _context; }

private:
    LinkDetail::ssl::context _context;
};

std::shared_ptr<TlsContext> MakeTlsContext(const std::string& caFile, std::string& error) {
    namespace ssl = LinkDetail::ssl;
    // The Asio calls below throw on failure, for example when caFile cannot be read; the catch
    // turns that into a null result with a reason.
    try {
        ssl::context ctx(ssl::context::tls_client);
        ctx.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                        ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
        ctx.set_default_verify_paths();
        // Adds to the default paths set above instead of replacing them, so servers under a
        // private authority and under public ones both verify.
        if (!caFile.empty()) ctx.load_verify_file(caFile);
        ctx.set_verify_mode(ssl::verify_peer);
        return std::make_shared<TlsContext>(std::move(ctx));
    } catch (const std::exception& e) {
        error = std::string("TLS set-up failed (") + e.what() + ")";
        return nullptr;
    }
}

std::shared_ptr<Link> MakeLink(Strand strand, TlsContext* tls, Endpoint endpoint, const SocketIoOptions& options,
                               Link::Callbacks callbacks) {
    if (!endpoint.secure) return LinkDetail::MakePlainLink(strand, std::move(endpoint), options, std::move(callbacks));
    // LinkImpl<true> dereferences this pointer while building its stream, so only the plain branch
    // above can do without a context.
    return std::make_shared<LinkDetail::LinkImpl<true>>(strand, tls ? &tls->context() : nullptr, std::move(endpoint), options,
                                                        std::move(callbacks));
}

}  // namespace Platform::SocketIo
