// Feeds arbitrary frames to the Engine.IO and Socket.IO decoders as the client does with what a
// server sends: they must never crash, and whatever they accept must encode and decode back to
// the same packet.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/socketio/socketio_codec.h"

using namespace Platform::SocketIo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view frame(reinterpret_cast<const char*>(data), size);
    auto engine = DecodeEnginePacket(frame);
    if (!engine) return 0;
    if (EncodeEnginePacket(engine->type, engine->data) != frame) std::abort();
    if (engine->type == EngineType::Open) (void)ParseEngineOpen(engine->data);
    if (engine->type != EngineType::Message) return 0;
    auto packet = DecodePacket(engine->data);
    if (!packet) return 0;
    auto again = DecodePacket(EncodePacket(*packet));
    if (!again || !(*again == *packet)) std::abort();
    return 0;
}
