// Feeds arbitrary bytes to the block file decoder (CBOR with a nesting limit, then the field
// codec) as a block of the game's shape: ZValues, plain fields, nested records, lists, and maps
// keyed by text, integer and enum. Whatever decodes must encode (directly and through the JSON
// document alike) to a file that decodes to the same document again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/persistence/z_data_helper.h"
#include "framework/persistence/z_value.h"

namespace FuzzBlock {

using Zintra::Framework::ZValue;

enum class CostumeType { Hair = 0, Hat = 1, Dress = 2, Shoes = 9 };
enum class PriceType : uint8_t { Coin = 0, Ad = 1, Reward = 2 };

struct Price {
    PriceType _type = PriceType::Coin;
    int _value = 200;
    template <class V>
    void Fields(V& v) {
        v("_type", _type);
        v("_value", _value);
    }
};

struct CostumeData {
    bool _unlocked = false;
    Price _price;
    std::vector<int> _colours;
    template <class V>
    void Fields(V& v) {
        v("_unlocked", _unlocked);
        v("_price", _price);
        v("_colours", _colours);
    }
};

struct Character {
    std::string _name;
    std::vector<std::string> _costumes;
    int _filterIndex = 0;
    float _filterValue = 1.0f;
    bool _isFlip = false;
    template <class V>
    void Fields(V& v) {
        v("_name", _name);
        v("_costumes", _costumes);
        v("_filterIndex", _filterIndex);
        v("_filterValue", _filterValue);
        v("_isFlip", _isFlip);
    }
};

struct Block {
    ZValue<int> _gem{0};
    ZValue<bool> _vibration{true};
    ZValue<float> _volume{1.0f};
    ZValue<int64_t> _time{0};
    ZValue<std::string> _name{"Player"};
    int _index = 0;
    double _ratio = 0.5;
    uint64_t _bits = 0;
    std::map<std::string, CostumeData> _costumes;
    std::map<int, Character> _byId;
    std::unordered_map<CostumeType, std::vector<Character>> _bySlot;
    std::vector<Character> _archive;
    std::optional<Character> _pk;
    std::vector<std::vector<bool>> _grid;

    template <class V>
    void Fields(V& v) {
        v("_gem", _gem);
        v("_vibration", _vibration);
        v("_volume", _volume);
        v("_time", _time);
        v("_name", _name);
        v("_index", _index);
        v("_ratio", _ratio);
        v("_bits", _bits);
        v("_costumes", _costumes);
        v("_byId", _byId);
        v("_bySlot", _bySlot);
        v("_archive", _archive);
        v("_pk", _pk);
        v("_grid", _grid);
    }
};

}  // namespace FuzzBlock

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Zintra::Framework::ZDataHelper;
    std::string error;
    auto block = ZDataHelper::Decode<FuzzBlock::Block>({data, size}, &error);
    if (!block) return 0;

    // The direct encoder (what Save writes) and the document path agree; the document's CBOR
    // has sorted keys, so it is compared as bytes.
    const std::vector<uint8_t> direct = Engine::ToCbor(*block);
    const std::vector<uint8_t> viaDocument = ZDataHelper::Encode(Engine::ToJson(*block));
    const std::optional<nlohmann::json> reread = ZDataHelper::ParseDocument(direct, &error);
    if (!reread || ZDataHelper::Encode(*reread) != viaDocument) std::abort();

    // Our own output always reads back, to the same document.
    auto again = ZDataHelper::Decode<FuzzBlock::Block>(direct, &error);
    if (!again) std::abort();
    if (ZDataHelper::Encode(Engine::ToJson(*again)) != viaDocument) std::abort();
    return 0;
}
