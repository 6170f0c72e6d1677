/*
 * Turns compact tables of items, colours and themed characters into one Content value, and writes
 * that value out as the catalogue's JSON text. On the first call of TheContent, Build expands the
 * tables in a fixed order (body colours, backgrounds, general items, then the themes' own pieces),
 * and the same order reaches the catalogue. Skin keys are the glue: items are stored under them,
 * characters list them, and Build throws when a key repeats or a character names one that no item
 * has. CatalogueText then prints the items and characters, and CatalogueJson parses that same
 * text, so the two cannot drift apart.
 */
#include "tools/artgen/content.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/artgen/backgrounds.h"
#include "tools/artgen/shapes.h"

namespace ArtGen {
namespace {

using Json = nlohmann::json;

// --- general items: per slot, a shape and its colours ---

struct General {
    // Part of the saved key, so renaming a colour here changes the item's identity: "plum" on
    // hat/witch gives hat/witch_plum. Mouth rows leave it out of their key.
    const char* name;       // key suffix after the shape's short name
    // Full shape name, folder included. Build passes it to ShapeNamed unchanged, while the key
    // uses just the part after the slash.
    const char* shape;
    // Written as 0xRRGGBB. An acc of 0 means no accent was chosen, and Build then lightens main by
    // 0.5 to get one, so pure black cannot be asked for as an accent here; use a near black such
    // as 0x010101.
    uint32_t main, acc;
};

// One slot's worth of general items. The type and prefix are held once for the slot, and each row
// in items becomes one catalogue item built from all three.
struct SlotTable {
    // Must be spelled exactly as in SlotTypes, capitals and underscores included, because this
    // text is what the catalogue stores as the item's type.
    const char* type;
    // Goes before the slash in the key. It can differ from the type: Cheekbone items live under
    // "cheek", so a key reads cheek/soft_rose.
    const char* prefix;     // key folder
    std::vector<General> items;
};

// The rows are data for Build, which walks them top to bottom, so moving a row moves its item in
// the catalogue. Within a slot the shape's short name plus the colour name must be unique, or
// Build throws on the repeated key. The two earring slots hold the same rows twice; their prefixes
// earring_l and earring_r are what keep those keys apart.
const std::vector<SlotTable>& GeneralTables() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid and the strings are not copied again for later callers.
    static const std::vector<SlotTable> tables{
        {"Hair", "hair", {
            {"chestnut", "hair/bob", 0x9a6244, 0xff8fb0},     {"ink", "hair/long", 0x4a4468, 0xb8a8ff},
            {"pink", "hair/twintails", 0xff9cc8, 0xfff0a0},   {"honey", "hair/ponytail", 0xffd07a, 0xff7fa8},
            {"lilac", "hair/pixie", 0xc4a8ff, 0xffe27a},      {"mint", "hair/buns", 0x9fe3cc, 0xff9fc0},
            {"auburn", "hair/curly", 0xc86a44, 0xfff0c8},     {"ash", "hair/braid", 0xb49a86, 0x8fd0ff},
            {"silver", "hair/wavy", 0xe4e6f4, 0xc9a6ff},      {"sky", "hair/spiky", 0x7ab8ff, 0xfff0a0},
            {"tangerine", "hair/sidetail", 0xffa25c, 0x7fd8c8}, {"plum", "hair/hime", 0x6a4078, 0xffc0d8}}},
        {"Eyes", "eyes", {
            {"brown", "eyes/round", 0x8a5a44, 0},   {"green", "eyes/gentle", 0x5fb87a, 0},  {"amber", "eyes/cat", 0xe8a23c, 0},
            {"smile", "eyes/happy", 0x5a3a52, 0},   {"gold", "eyes/star", 0xffc94d, 0},     {"rose", "eyes/heart", 0xff6f9f, 0},
            {"grey", "eyes/sleepy", 0x8a8aa8, 0},   {"red", "eyes/determined", 0xe0504f, 0}, {"blue", "eyes/sparkle", 0x4fa8f0, 0},
            {"ink", "eyes/dot", 0x3a2f48, 0},       {"violet", "eyes/spiral", 0xa070e0, 0}, {"teal", "eyes/lashes", 0x3fb8b0, 0}}},
        {"Mouth", "mouth", {
            {"pink", "mouth/smile", 0xffffff, 0}, {"pink", "mouth/open", 0xffffff, 0},   {"pink", "mouth/cat", 0xffffff, 0},
            {"pink", "mouth/o", 0xffffff, 0},     {"pink", "mouth/fang", 0xffffff, 0},   {"pink", "mouth/tongue", 0xffffff, 0},
            {"pink", "mouth/pout", 0xffffff, 0},  {"pink", "mouth/laugh", 0xffffff, 0},  {"pink", "mouth/smirk", 0xffffff, 0},
            {"pink", "mouth/tiny", 0xffffff, 0}}},
        {"Cheekbone", "cheek", {
            {"rose", "cheek/soft", 0xff9ab8, 0},     {"peach", "cheek/lines", 0xff9a8a, 0},   {"pink", "cheek/hearts", 0xff7fb0, 0},
            {"gold", "cheek/stars", 0xffc94d, 0},    {"cocoa", "cheek/freckles", 0xc08a6a, 0}, {"coral", "cheek/circles", 0xff8a7a, 0},
            {"lilac", "cheek/swirl", 0xd0a0ff, 0},   {"sky", "cheek/sparkle", 0x8fd8ff, 0}}},
        {"Hat", "hat", {
            {"plum", "hat/witch", 0x7a5ab8, 0xffc0e0},  {"red", "hat/beret", 0xe8606a, 0xffffff},    {"blue", "hat/cap", 0x5f9fe8, 0xffffff},
            {"black", "hat/tophat", 0x4a4460, 0xff8fb0}, {"gold", "hat/crown", 0xffcf4d, 0xff7fb0},  {"mint", "hat/beanie", 0x8fe0c8, 0xffffff},
            {"straw", "hat/sunhat", 0xf6deb0, 0xff8fb0}, {"navy", "hat/tricorn", 0x3f4a7f, 0xffcf4d}, {"white", "hat/helmet", 0xf0f4ff, 0xff7a7a},
            {"white", "hat/chef", 0xffffff, 0xffc0d8},  {"pink", "hat/flowercrown", 0x8fd88a, 0xffb0d0}, {"cyan", "hat/party", 0x6fd8f0, 0xffe06f},
            {"navy", "hat/captain", 0x3a4a80, 0xffffff}, {"red", "hat/mushroom", 0xf0605a, 0xffffff}}},
        {"Accessory", "accessory", {
            {"pink", "accessory/bow", 0xff8fbf, 0xffffff},        {"yellow", "accessory/flowerclip", 0xffe27a, 0xff8fa8},
            {"gold", "accessory/starclips", 0xffd24d, 0xffffff},  {"red", "accessory/heartclip", 0xff6f8a, 0xffffff},
            {"grey", "accessory/catears", 0x8a8aa8, 0xffc0d0},    {"white", "accessory/bunnyears", 0xfcfcff, 0xffc0d8},
            {"brown", "accessory/bearears", 0xb0805a, 0xf0d0b0},  {"red", "accessory/horns", 0xf06a6a, 0x4a4460},
            {"gold", "accessory/halo", 0xffe27a, 0xffffff},       {"green", "accessory/antennae", 0x9fe86f, 0x6a6a8a},
            {"silver", "accessory/tiara", 0xe0e6f4, 0xffffff}}},
        {"Headphone", "headphone", {
            {"pink", "headphone/round", 0xff9fc8, 0xffffff},  {"white", "headphone/catear", 0xf8f8ff, 0xff9fc0},
            {"green", "headphone/gamer", 0x5f6a80, 0x9fff6f}, {"red", "headphone/heart", 0xff6f8f, 0xffd0dc},
            {"gold", "headphone/star", 0xffd24d, 0xffffff},   {"fluffy", "headphone/earmuffs", 0xfff0f6, 0xff9fc0},
            {"silver", "headphone/scifi", 0xd8e0f0, 0x6fe0ff}, {"blue", "headphone/slim", 0x6f8fe8, 0x4a4a6a}}},
        {"Glasses", "glasses", {
            {"brown", "glasses/round", 0x9a6a4f, 0},  {"navy", "glasses/square", 0x4a5a8a, 0}, {"pink", "glasses/cateye", 0xff7fb0, 0},
            {"red", "glasses/heart", 0xf0506f, 0},    {"gold", "glasses/star", 0xffc94d, 0},   {"brass", "glasses/goggles", 0xc89a5a, 0x8fd8ff},
            {"gold", "glasses/monocle", 0xe8b84d, 0}, {"black", "glasses/sunglasses", 0x4a4460, 0}}},
        {"Mask", "mask", {
            {"white", "mask/cloth", 0xfbfbff, 0xff9fc0},     {"black", "mask/domino", 0x4a4460, 0xff7fb0},
            {"white", "mask/fox", 0xfcfcff, 0xf0506a},       {"purple", "mask/masquerade", 0x8a5fd0, 0xffcf4d},
            {"navy", "mask/wrap", 0x3f4a70, 0x9fa8c8},       {"pink", "mask/whiskers", 0xff9fb8, 0x5a3a52},
            {"white", "mask/bunny", 0xfcfcff, 0xff9fc8},     {"blue", "mask/stardomino", 0x5f8fe8, 0xffe06f}}},
        {"Blindfold", "blindfold", {
            {"black", "blindfold/band", 0x4a4460, 0x8a80a8},  {"white", "blindfold/lace", 0xfbfbff, 0xd8d0f0},
            {"cream", "blindfold/bandage", 0xf8f0e0, 0xe0d0b8}, {"pink", "blindfold/sleep", 0xffb0cc, 0x5a3a52},
            {"navy", "blindfold/stars", 0x3f4a80, 0xffe06f},  {"cyan", "blindfold/visor", 0x5f6a80, 0x6ff0ff},
            {"red", "blindfold/ribbon", 0xe8506a, 0xffd0dc},  {"lilac", "blindfold/hearts", 0xc8a8ff, 0xff7fb0}}},
        {"Earring_L", "earring_l", {
            {"pink", "earring_l/stud", 0xff7fb6, 0}, {"gold", "earring_l/hoop", 0xffcf4d, 0}, {"pearl", "earring_l/drop", 0xf4eeff, 0},
            {"gold", "earring_l/star", 0xffd24d, 0}, {"red", "earring_l/heart", 0xff5f80, 0}, {"teal", "earring_l/feather", 0x5fc8c0, 0xffe06f},
            {"silver", "earring_l/moon", 0xe0e8f4, 0}, {"red", "earring_l/cherry", 0xf0405a, 0x6fc06a}}},
        {"Earring_R", "earring_r", {
            {"pink", "earring_r/stud", 0xff7fb6, 0}, {"gold", "earring_r/hoop", 0xffcf4d, 0}, {"pearl", "earring_r/drop", 0xf4eeff, 0},
            {"gold", "earring_r/star", 0xffd24d, 0}, {"red", "earring_r/heart", 0xff5f80, 0}, {"teal", "earring_r/feather", 0x5fc8c0, 0xffe06f},
            {"silver", "earring_r/moon", 0xe0e8f4, 0}, {"red", "earring_r/cherry", 0xf0405a, 0x6fc06a}}},
        {"Necklace", "necklace", {
            {"pink", "necklace/heart", 0xffcf4d, 0xff6f9f},  {"pearl", "necklace/pearls", 0xf6f0ff, 0xffffff},
            {"gold", "necklace/star", 0xffcf4d, 0xffe27a},   {"silver", "necklace/locket", 0xd8e0f0, 0xff9fc0},
            {"coral", "necklace/shell", 0xd8c0a0, 0xffa090}, {"blue", "necklace/gem", 0xffcf4d, 0x5fc8ff},
            {"brass", "necklace/key", 0xd8a84a, 0xffcf4d},   {"flower", "necklace/lei", 0xff9fc0, 0xffe27a}}},
        {"Choker", "choker", {
            {"pink", "choker/ribbon", 0xff8fbf, 0xff8fbf},  {"white", "choker/lace", 0xfbfbff, 0xf0e0f0},
            {"red", "choker/bell", 0xe8506a, 0xffcf4d},     {"black", "choker/gem", 0x4a4460, 0xff7fb6},
            {"pearl", "choker/pearl", 0xf6f0ff, 0xffffff},  {"black", "choker/ring", 0x5a4a70, 0xe0e8f4},
            {"navy", "choker/star", 0x3f4a80, 0xffe06f},    {"black", "choker/studs", 0x4a4460, 0xe0e8f4}}},
        {"Shirt", "shirt", {
            {"white", "shirt/tee", 0xfffaf6, 0xff9fc0},   {"navy", "shirt/stripes", 0xfbfbff, 0x5a70c0},
            {"pink", "shirt/blouse", 0xffd0e0, 0xffffff}, {"white", "shirt/sailor", 0xfbfbff, 0x4a5aa0},
            {"mint", "shirt/tank", 0x9fe8cc, 0xffffff},   {"mustard", "shirt/sweater", 0xf6c85a, 0xfff0d0},
            {"lilac", "shirt/puff", 0xdcc8ff, 0xffffff},  {"coral", "shirt/crop", 0xff9a88, 0xfff0a0},
            {"sky", "shirt/tie", 0xcfe6ff, 0xe8506a},     {"grey", "shirt/hoodie", 0xb8bcd0, 0xff9fc0},
            {"yellow", "shirt/startee", 0xfff0a0, 0xff8fb0}}},
        {"Dress", "dress", {
            {"yellow", "dress/sundress", 0xffe27a, 0xffffff},  {"pink", "dress/gown", 0xffb0d0, 0xffffff},
            {"navy", "dress/sailor", 0x4a5aa0, 0xffffff},      {"lilac", "dress/frills", 0xd4bcff, 0xffffff},
            {"night", "dress/stargown", 0x4a4aa8, 0xffe06f},  {"red", "dress/pinafore", 0xe8606a, 0xffffff},
            {"black", "dress/apron", 0x4a4460, 0xffffff},      {"mint", "dress/bubble", 0x9fe8cc, 0xfff6f0},
            {"aqua", "dress/mermaid", 0x6fd0e0, 0xd0c0ff},     {"green", "dress/tunic", 0x7fc47a, 0xffcf4d},
            {"rose", "dress/heart", 0xff7f9f, 0xffd0dc},       {"orange", "dress/suit", 0xff9a4f, 0xfbfbff}}},
        {"Pants", "pants", {
            {"denim", "pants/jeans", 0x6f8fd8, 0xffd07a},    {"denim", "pants/shorts", 0x7f9fe0, 0xfff0d0},
            {"khaki", "pants/cargo", 0xc8b07a, 0x8a7050},    {"black", "pants/leggings", 0x4a4460, 0xff8fb0},
            {"pink", "pants/pumpkin", 0xffb0cc, 0xffffff},   {"white", "pants/flare", 0xf6f4ff, 0xffcf4d},
            {"purple", "pants/harem", 0xa07fe0, 0xffe06f},   {"red", "pants/striped", 0xfbfbff, 0xf0506a},
            {"olive", "pants/capri", 0x9fb070, 0xffffff}}},
        {"Skirt", "skirt", {
            {"navy", "skirt/pleated", 0x4a5aa0, 0xffffff},  {"pink", "skirt/tutu", 0xffb8d8, 0xffe0ee},
            {"red", "skirt/aline", 0xf0606a, 0xffffff},     {"yellow", "skirt/bubble", 0xffe27a, 0xff9fc0},
            {"mint", "skirt/tiered", 0xa8ecd0, 0xffffff},   {"lilac", "skirt/long", 0xc8b0f0, 0xffffff},
            {"brown", "skirt/wrap", 0xb08060, 0xffcf4d},    {"night", "skirt/star", 0x4a4aa8, 0xffe06f},
            {"green", "skirt/scallop", 0x7fc87a, 0xfff0c0}}},
        {"Jacket", "jacket", {
            {"navy", "jacket/blazer", 0x4a5a90, 0xffcf4d},     {"pink", "jacket/hoodie", 0xff9fc4, 0xffffff},
            {"denim", "jacket/denim", 0x6f8fd0, 0xffd07a},     {"white", "jacket/labcoat", 0xfbfbff, 0x8fd0ff},
            {"green", "jacket/bomber", 0x6fa070, 0xff9a4f},    {"cream", "jacket/cardigan", 0xf8ead0, 0xff9fb0},
            {"red", "jacket/military", 0xd84a5a, 0xffcf4d},    {"black", "jacket/tailcoat", 0x4a4460, 0xff6f8f},
            {"yellow", "jacket/raincoat", 0xffd84d, 0x5f8fe8}}},
        {"Socks", "socks", {
            {"white", "socks/ankle", 0xfbfbff, 0xff9fc0},    {"navy", "socks/knee", 0x4a5a90, 0xffffff},
            {"pink", "socks/thigh_stripes", 0xfbfbff, 0xff8fbf}, {"white", "socks/frilly", 0xfbfbff, 0xffd0e0},
            {"red", "socks/polka", 0xf0606a, 0xffffff},      {"lilac", "socks/warmers", 0xd8c0ff, 0xffffff},
            {"pink", "socks/heart", 0xffc0d8, 0xff6f9f},     {"black", "socks/bows", 0x4a4460, 0xff8fbf}}},
        {"Shoes", "shoes", {
            {"white", "shoes/sneakers", 0xfbfbff, 0xff8fb0}, {"red", "shoes/maryjane", 0xe8506a, 0xffffff},
            {"tan", "shoes/sandals", 0xd8a878, 0xff9fc0},    {"brown", "shoes/loafers", 0x9a6a4f, 0xffcf4d},
            {"pink", "shoes/bunny", 0xffd0e0, 0xff8fb0},     {"pink", "shoes/ballet", 0xffb0cc, 0xffffff},
            {"purple", "shoes/platform", 0xa07fe0, 0xfff0a0}, {"blue", "shoes/heels", 0x6f9fe8, 0xffffff}}},
        {"Boots", "boots", {
            {"yellow", "boots/rain", 0xffd84d, 0xffffff},  {"brown", "boots/knee", 0x9a6a4f, 0xffcf4d},
            {"pink", "boots/ankle", 0xff9fc0, 0xffffff},   {"black", "boots/combat", 0x4a4460, 0xffd07a},
            {"tan", "boots/cowboy", 0xc8905a, 0xffe06f},   {"cream", "boots/fur", 0xf0dcc0, 0xffffff},
            {"white", "boots/space", 0xf0f4ff, 0x6fd8ff},  {"black", "boots/riding", 0x4a4058, 0xd8a84a}}},
        {"Wing", "wing", {
            {"white", "wing/angel", 0xfbfbff, 0xffe8a0},     {"purple", "wing/bat", 0x7a5aa8, 0xd0b0ff},
            {"blue", "wing/butterfly", 0x6fb8ff, 0xffd0f0},  {"crystal", "wing/fairy", 0xc8f0ff, 0xffc0e8},
            {"green", "wing/dragon", 0x5fb87a, 0xd0f0a0},    {"silver", "wing/mech", 0xd0d8e8, 0x6fe0ff},
            {"honey", "wing/bee", 0xe8f6ff, 0xffcf4d},       {"leaf", "wing/leaf", 0x8fd88a, 0xfff0a0}}},
        {"Tail", "tail", {
            {"grey", "tail/cat", 0x8a8aa8, 0xffc0d0},     {"orange", "tail/fox", 0xffa050, 0xffffff},
            {"white", "tail/bunny", 0xfcfcff, 0xffd0e0},  {"red", "tail/devil", 0xf0606a, 0x4a4460},
            {"green", "tail/dragon", 0x6fc07a, 0xffe06f}, {"blue", "tail/dino", 0x7fb0f0, 0xffd07a},
            {"brown", "tail/squirrel", 0xb07a50, 0xf8e0c8}, {"gold", "tail/lion", 0xf0c060, 0xb0703a}}},
        {"Cloak", "cloak", {
            {"red", "cloak/cape", 0xe8505f, 0xffcf4d},     {"green", "cloak/hooded", 0x6f9f6a, 0xf0e0c0},
            {"pink", "cloak/capelet", 0xffb0cc, 0xffffff}, {"purple", "cloak/royal", 0x8a4fc0, 0xfcfcff},
            {"grey", "cloak/tattered", 0x8a8aa0, 0xc0c0d8}, {"night", "cloak/star", 0x3f4aa0, 0xffe06f},
            {"leaf", "cloak/leaf", 0x7fc47a, 0x5f9f5a},    {"black", "cloak/vampire", 0x4a4460, 0xe0405a}}},
        {"Bag", "bag", {
            {"brown", "bag/satchel", 0xb07a50, 0xffcf4d}, {"pink", "bag/heart", 0xff8fb6, 0xffffff},
            {"gold", "bag/star", 0xffd24d, 0xff8fb0},     {"cream", "bag/tote", 0xf6e6c8, 0xff8fa0},
            {"purple", "bag/fanny", 0xa07fe0, 0xfff0a0},  {"green", "bag/potion", 0x8a6a4a, 0x9fe86f},
            {"white", "bag/bunny", 0xfcfcff, 0xffb0cc},   {"black", "bag/camera", 0x4a4a60, 0x8fd0ff}}},
        {"Weapon", "weapon", {
            {"gold", "weapon/starwand", 0xffd24d, 0xff8fb6},  {"silver", "weapon/sword", 0xe0e6f4, 0x8a5fd0},
            {"wood", "weapon/staff", 0xb0805a, 0x6fd8ff},     {"pink", "weapon/umbrella", 0xff9fc0, 0xffffff},
            {"rainbow", "weapon/lollipop", 0xff8fb6, 0x8fd8ff}, {"red", "weapon/heartwand", 0xff6f8f, 0xffe06f},
            {"gold", "weapon/trident", 0xffcf4d, 0x6fd0e0},   {"pink", "weapon/hammer", 0xff9fc0, 0xffe06f},
            {"red", "weapon/fan", 0xf06070, 0xffcf4d},       {"silver", "weapon/mic", 0xd8e0f0, 0xff7fb0},
            {"gold", "weapon/key", 0xffcf4d, 0xff7fb0},      {"blue", "weapon/flag", 0x6f9fe8, 0xffffff},
            {"wood", "weapon/brush", 0xc89060, 0xff6f9f}}},
    };
    return tables;
}

// A skin tone given as it should look on screen. What the catalogue stores is a different colour,
// worked out from this one by BodyTintFor.
struct BodyColour {
    const char* name;
    // The wanted look of the skin, not the tint. Build keeps it as main and acc for the picture
    // and hands it to BodyTintFor for the stored colour.
    uint32_t shown;
};

// Three names here are referred to from elsewhere and cannot be renamed alone: peach is in the
// Default character and is the default body colour, while the themes zib_visitor and retro_robot
// ask for body/mint and body/sky. A missing one makes Build throw at its last check.
const std::vector<BodyColour>& BodyColours() {
    static const std::vector<BodyColour> c{
        {"peach", 0xffebe0},  {"porcelain", 0xfff4ee}, {"honey", 0xf6cfaa}, {"caramel", 0xe0aa82}, {"cocoa", 0xb07a58},
        {"espresso", 0x865842}, {"mint", 0xcdf3de},    {"lilac", 0xe6dcff}, {"sky", 0xd6ecff},     {"rose", 0xffd8e4}};
    return c;
}

// One row of a background table. All four background lists share this type, and the background
// lambda in Build decides which key folder and slot type a row gets.
struct Named {
    // Key part after the folder. It has to be unique within its own list only, as the folder
    // differs per list: "snow" is both bg/snow and bg_decor/snow, and "night" is both bg/night and
    // bg_solid/night.
    const char* name;
    // Picks the picture to paint and is kept apart from the name, so several colours could share
    // one design under different keys.
    const char* design;
    // Build copies this into the item's main, acc and catalogue colour alike, so a background has
    // one colour rather than a pair.
    uint32_t colour;
};

// Here name and design are the same word in each row, yet they do separate jobs: changing the
// first changes the key, changing the second changes what is painted.
const std::vector<Named>& Scenes() {
    static const std::vector<Named> s{
        {"bedroom", "bedroom", 0xe7d6fb}, {"park", "park", 0xa8e39b},   {"beach", "beach", 0x7fd0ff},   {"night", "night", 0x5b4f9c},
        {"stage", "stage", 0xe0446e},     {"castle", "castle", 0xffd6ec}, {"candy", "candy", 0xffc0de}, {"space", "space", 0x3d357c},
        {"forest", "forest", 0x9fd48a},   {"snow", "snow", 0xd8ecff},   {"garden", "garden", 0xffe1ea}};
    return s;
}

// The design column is not read for these rows, because Build passes picture as false for this
// list and leaves the item's picture unset.
const std::vector<Named>& Solids() {
    static const std::vector<Named> s{
        {"lilac", "", 0xe8dcff}, {"blush", "", 0xffdbe8}, {"mint", "", 0xd4f5e6}, {"sky", "", 0xd6ecff}, {"butter", "", 0xfff3c4},
        {"peach", "", 0xffe0cc}, {"lavender", "", 0xb392e3}, {"coral", "", 0xff9a8a}, {"teal", "", 0x6fd0d8}, {"night", "", 0x4a4a8a}};
    return s;
}

// Names carry a colour and designs do not: "pink_rise" is the design "rise" tinted 0xff9fc8. A
// second colour of the same shape needs a new row with its own name and the same design.
const std::vector<Named>& Gradients() {
    static const std::vector<Named> s{
        {"pink_rise", "rise", 0xff9fc8},   {"sky_fall", "fall", 0x8fd0ff},      {"gold_halo", "halo", 0xffe08a},
        {"mint_diagonal", "diagonal", 0x9fe8cc}, {"violet_vignette", "vignette", 0xa07fe0}, {"peach_bands", "bands", 0xffb89a},
        {"sun_rays", "rays", 0xffd86f},    {"aqua_waves", "waves", 0x6fd8e8}};
    return s;
}

// These become transparent overlays, so the colour here is the catalogue colour of the item and
// says nothing about what lies behind it.
const std::vector<Named>& Decors() {
    static const std::vector<Named> s{
        {"sparkles", "sparkles", 0xfff1a6}, {"hearts", "hearts", 0xff8fb8}, {"bubbles", "bubbles", 0x8fd8f0},
        {"confetti", "confetti", 0xffd36e}, {"stars", "stars", 0xffe07a}, {"petals", "petals", 0xffc6dc},
        {"snow", "snow", 0xd8ecff},         {"notes", "notes", 0xb48cf0}};
    return s;
}

// --- the cosplay characters ---

struct Theme {
    // The character's number in the catalogue, also stored as the owner of each new piece made for
    // it. 1 belongs to the Default character that Build adds by itself. The numbers need not be
    // consecutive; the table goes from 54 to 66.
    int type;
    // Folder of the character's own keys, as in cos/moss_ranger/bag, and the label used in error
    // messages. Two themes with the same slug would collide on their first shared slot and stop
    // Build.
    const char* slug;
    // Display name, written to the catalogue as it stands. It takes no part in keys, so it can be
    // reworded freely, unlike the slug.
    const char* name;
    // The palette that the role characters in pieces select from. Changing one value recolours
    // each piece that uses that role, which is why the pieces name roles instead of colours.
    uint32_t c1, c2, c3, accent, hair, eyes;
    // Parsed by Build with two passes of Split, first on semicolons and then on spaces, so a stray
    // space or a closing semicolon does no harm. A role must be one of the characters that Role
    // knows.
    const char* pieces;   // "Slot[@index] shape main acc; ..." with roles 1 2 3 4 H E W, or "= key"
};

// Roles: 1, 2, 3 the main colours, 4 the accent, H hair, E eyes, W white. "Slot = key" names a
// general item (a body colour, say) instead of making a new one.
const std::vector<Theme>& Themes() {
    // Worked example: in comet_captain, "Hat hat/captain 1 3" makes an item of slot Hat with main
    // 0x2f3f7f and accent 0xffc94d under the key cos/comet_captain/hat. Its later "Hat@1
    // hat/helmet 2 4" has index 1, takes 0xf2f4ff and 0x5fe0ff, and gets the key
    // cos/comet_captain/hat_2. Piece order therefore matters when a slot appears twice.
    static const std::vector<Theme> t{
        {2, "comet_captain", "Comet Captain", 0x2f3f7f, 0xf2f4ff, 0xffc94d, 0x5fe0ff, 0xff9a5c, 0x4fb6ff,
         "Hair hair/ponytail H 4; Eyes eyes/determined E E; Hat hat/captain 1 3; Dress dress/suit 2 1; Jacket jacket/military 1 3; Boots boots/space 2 4; Hat@1 hat/helmet 2 4; Cloak@1 cloak/cape 1 3"},
        {3, "moss_ranger", "Moss Ranger", 0x6f8f3f, 0x8a5a3c, 0xf3e7c9, 0xff9f43, 0x6a4230, 0x3f9f5f,
         "Hair hair/braid H 4; Eyes eyes/gentle E E; Cloak cloak/hooded 1 3; Shirt shirt/blouse 3 2; Pants pants/cargo 2 1; Boots boots/combat 2 1; Bag bag/satchel 2 4; Weapon weapon/staff 2 1; Hat@1 hat/sunhat 3 1"},
        {4, "candy_witch", "Candy Witch", 0xff8fc0, 0x9fe8d0, 0xc7a8ff, 0xffe066, 0xff7fb8, 0xb05fd8,
         "Hair hair/twintails H 2; Eyes eyes/sparkle E E; Hat hat/witch 3 1; Dress dress/frills 1 2; Socks socks/thigh_stripes W 1; Shoes shoes/maryjane 3 4; Weapon weapon/lollipop 1 2; Cloak@1 cloak/star 3 4"},
        {5, "coral_idol", "Coral Idol", 0x5fd6e0, 0xff8a80, 0xfff6f0, 0xffc0d8, 0x5fc0e0, 0xff7f8f,
         "Hair hair/wavy H 4; Eyes eyes/star E E; Dress dress/mermaid 1 3; Headphone headphone/heart 2 3; Necklace necklace/shell 3 2; Shoes shoes/sandals 2 1; Weapon weapon/mic 3 2; Accessory accessory/starclips 2 3"},
        {6, "cog_inventor", "Cog Inventor", 0x8a5a3c, 0xd9a441, 0xf4e6cc, 0x3fb8a8, 0x7a4430, 0xd98a2a,
         "Hair hair/bob H 4; Eyes eyes/round E E; Glasses glasses/goggles 2 4; Shirt shirt/blouse 3 2; Jacket jacket/tailcoat 1 2; Pants pants/cargo 1 2; Boots boots/riding 1 2; Bag bag/potion 1 4; Hat@1 hat/tophat 1 2; Weapon@1 weapon/key 2 4"},
        {7, "frost_princess", "Frost Princess", 0xa8dcff, 0xf8fbff, 0xc9d4e8, 0xc9a6ff, 0xeaf4ff, 0x6fb8ff,
         "Hair hair/hime H 4; Eyes eyes/lashes E E; Hat hat/crown 3 4; Dress dress/gown 1 2; Cloak cloak/royal 4 2; Shoes shoes/heels 1 2; Earring_L earring_l/drop 1 3; Earring_R earring_r/drop 1 3; Weapon@1 weapon/staff 3 1"},
        {8, "ember_knight", "Ember Knight", 0xe2514a, 0x5a5060, 0xffc94d, 0xff9a3c, 0xd04a3a, 0xff7a3c,
         "Hair hair/spiky H 4; Eyes eyes/determined E E; Dress dress/tunic 1 3; Cloak cloak/cape 2 3; Boots boots/knee 2 3; Weapon weapon/sword 3 1; Hat@1 hat/crown 3 1"},
        {9, "petal_fairy", "Petal Fairy", 0xffb3d1, 0x8fd88a, 0xfff7fb, 0xffe27a, 0xffc2dc, 0x7fcf8a,
         "Hair hair/buns H 2; Eyes eyes/sparkle E E; Wing wing/fairy 1 2; Dress dress/sundress 1 2; Hat hat/flowercrown 2 1; Shoes shoes/ballet 1 2; Weapon weapon/starwand 4 1; Accessory@1 accessory/flowerclip 1 4"},
        {10, "midnight_countess", "Midnight Countess", 0x6a3d8f, 0xd8405e, 0xdcd0ff, 0xc9d4e8, 0x4a3a6c, 0xe2405e,
         "Hair hair/long H 2; Eyes eyes/cat E E; Cloak cloak/vampire 1 2; Dress dress/gown 2 1; Choker choker/gem 1 2; Shoes shoes/heels 1 2; Mouth mouth/fang W W; Wing@1 wing/bat 1 2"},
        {11, "sunny_farmer", "Sunny Farmer", 0xffd95a, 0x5b8fd9, 0xe8665a, 0xfff3d6, 0xd9853b, 0x8a5a3c,
         "Hair hair/braid H 3; Eyes eyes/happy E E; Hat hat/sunhat 1 3; Shirt shirt/blouse 3 4; Pants pants/capri 2 1; Boots boots/rain 1 2; Bag bag/tote 4 3; Cheekbone cheek/freckles 3 3"},
        {12, "star_wizard", "Star Wizard", 0x4b4aa8, 0xffc94d, 0xf3f0ff, 0x8fd0ff, 0xb8b0ff, 0xffd24d,
         "Hair hair/long H 4; Eyes eyes/star E E; Hat hat/witch 1 2; Cloak cloak/star 1 2; Dress dress/stargown 1 2; Shoes shoes/loafers 1 2; Weapon weapon/staff 2 4; Glasses@1 glasses/round 2 2"},
        {13, "bubble_pop", "Bubble Pop", 0xff5fb0, 0x5fe0ff, 0xfffaff, 0xfff176, 0xff85c8, 0x5fd0ff,
         "Hair hair/twintails H 4; Eyes eyes/sparkle E E; Shirt shirt/crop 1 2; Skirt skirt/tutu 2 1; Socks socks/frilly 3 1; Shoes shoes/platform 1 2; Headphone headphone/star 2 1; Weapon weapon/mic 1 4"},
        {14, "dune_explorer", "Dune Explorer", 0xd9c48f, 0xb98a5a, 0x3fb8a8, 0xff8a5c, 0x8a5a3c, 0x3fb8a8,
         "Hair hair/ponytail H 4; Eyes eyes/round E E; Hat hat/sunhat 1 2; Shirt shirt/blouse 1 2; Pants pants/shorts 2 1; Boots boots/ankle 2 1; Bag bag/camera 2 3; Glasses glasses/sunglasses 2 2; Jacket@1 jacket/bomber 3 1"},
        {15, "thunder_racer", "Thunder Racer", 0xffd84d, 0x4a4a60, 0xf7f7ff, 0xff5f5f, 0xffe27a, 0xffb84d,
         "Hair hair/spiky H 4; Eyes eyes/determined E E; Dress dress/suit 1 2; Jacket jacket/bomber 2 1; Boots boots/space 2 1; Glasses glasses/goggles 2 4; Weapon@1 weapon/flag 3 2"},
        {16, "berry_baker", "Berry Baker", 0xfff1dc, 0xff6f8f, 0x9a5f45, 0xffd1dc, 0x9a5f45, 0xff6f8f,
         "Hair hair/buns H 2; Eyes eyes/gentle E E; Hat hat/chef 1 2; Dress dress/apron 2 1; Socks socks/polka 1 2; Shoes shoes/maryjane 3 2; Weapon weapon/brush 3 2; Cheekbone cheek/hearts 2 2"},
        {17, "cloud_shepherd", "Cloud Shepherd", 0xa8d8ff, 0xfdfdff, 0xfff1a8, 0xffb3c8, 0xf7f3ff, 0x6fb0e8,
         "Hair hair/curly H 4; Eyes eyes/sleepy E E; Cloak cloak/capelet 2 1; Dress dress/bubble 1 2; Socks socks/warmers 2 3; Shoes shoes/bunny 2 4; Weapon weapon/staff 3 1; Accessory accessory/halo 3 3"},
        {18, "tide_pirate", "Tide Pirate", 0x2f4f8f, 0xe04f5f, 0xf6ecd6, 0xffc94d, 0x4a3a5a, 0x4fb0d8,
         "Hair hair/sidetail H 2; Eyes eyes/cat E E; Hat hat/tricorn 1 4; Jacket jacket/tailcoat 2 4; Shirt shirt/stripes 3 1; Pants pants/harem 1 3; Boots boots/riding 1 4; Weapon weapon/sword 4 2; Mask@1 mask/domino 1 1"},
        {19, "lantern_detective", "Lantern Detective", 0x9a6a45, 0xe8d6b0, 0x5f9f6f, 0xffcf5f, 0xc06a3a, 0x5f9f6f,
         "Hair hair/bob H 4; Eyes eyes/round E E; Hat hat/beret 1 4; Jacket jacket/raincoat 2 1; Shirt shirt/tie W 3; Pants pants/jeans 1 2; Shoes shoes/loafers 1 2; Glasses glasses/monocle 4 4; Bag@1 bag/satchel 1 4"},
        {20, "neon_hacker", "Neon Hacker", 0x8a4fff, 0xb8ff5f, 0x4a5070, 0x5ff7ff, 0x7f6fff, 0xb8ff5f,
         "Hair hair/pixie H 2; Eyes eyes/cat E E; Jacket jacket/hoodie 3 2; Shirt shirt/tank 1 2; Pants pants/leggings 3 1; Shoes shoes/sneakers 1 2; Headphone headphone/gamer 3 2; Blindfold@1 blindfold/visor 3 4"},
        {21, "honey_scout", "Honey Scout", 0xffd24d, 0x7a5038, 0xfffaf0, 0xff9f5f, 0xffcf5f, 0x7a5038,
         "Hair hair/twintails H 2; Eyes eyes/round E E; Wing wing/bee 3 1; Shirt shirt/stripes 1 2; Skirt skirt/pleated 2 1; Socks socks/knee 3 1; Shoes shoes/maryjane 2 1; Accessory accessory/antennae 2 1; Bag bag/star 1 2"},
        {22, "lunar_rabbit", "Lunar Rabbit Guardian", 0xf8f6ff, 0xc6b0ff, 0xffe58a, 0xff9fc4, 0xf0ecff, 0xff6fa0,
         "Hair hair/long H 3; Eyes eyes/lashes E E; Accessory accessory/bunnyears 1 4; Dress dress/gown 2 3; Tail tail/bunny 1 1; Necklace necklace/locket 3 2; Shoes shoes/ballet 2 3; Weapon weapon/starwand 3 4"},
        {23, "blossom_archer", "Blossom Archer", 0xffb8d4, 0xfff8fb, 0x7fc48a, 0xe8526f, 0xff9fc4, 0x7fc48a,
         "Hair hair/ponytail H 4; Eyes eyes/determined E E; Shirt shirt/puff 2 1; Skirt skirt/wrap 1 3; Socks socks/knee 2 1; Boots boots/knee 3 1; Weapon weapon/fan 1 3; Accessory accessory/flowerclip 1 2"},
        {24, "forge_smith", "Forge Smith", 0xff8a3c, 0x8a8fa0, 0xd8463c, 0xffd24d, 0xd8463c, 0xff8a3c,
         "Hair hair/spiky H 4; Eyes eyes/determined E E; Shirt shirt/tank 3 1; Pants pants/cargo 2 1; Boots boots/combat 2 3; Glasses glasses/goggles 2 4; Weapon weapon/hammer 2 1; Accessory@1 accessory/horns 1 1"},
        {25, "mint_medic", "Mint Medic", 0x9fe8c8, 0xfbfffd, 0xff9fb8, 0x7fc8ff, 0x7fb8a8, 0x3fb89a,
         "Hair hair/buns H 3; Eyes eyes/gentle E E; Jacket jacket/labcoat 2 1; Dress dress/tunic 1 3; Shoes shoes/sneakers 2 1; Bag bag/heart 3 2; Mask mask/cloth 2 3; Accessory accessory/heartclip 3 2"},
        {26, "checker_queen", "Checker Queen", 0x4a4458, 0xf8f6ff, 0xe0405a, 0xffc94d, 0x3a3450, 0xe0405a,
         "Hair hair/hime H 3; Eyes eyes/lashes E E; Hat hat/crown 4 3; Dress dress/gown 1 2; Cloak cloak/royal 3 2; Choker choker/gem 1 3; Shoes shoes/heels 3 1; Weapon weapon/staff 4 3"},
        {27, "circus_ringmaster", "Circus Ringmaster", 0xe8404f, 0xffc94d, 0xfff8f0, 0x3f3a6f, 0x7a4430, 0xe8404f,
         "Hair hair/curly H 2; Eyes eyes/sparkle E E; Hat hat/tophat 1 2; Jacket jacket/tailcoat 1 2; Shirt shirt/tie 3 4; Pants pants/flare 4 2; Boots boots/riding 4 2; Weapon weapon/flag 2 1"},
        {28, "penguin_sailor", "Penguin Sailor", 0x2f3f6f, 0xfbfbff, 0xff9f3c, 0x7fd0ff, 0x3a3a5a, 0x4f8fd8,
         "Hair hair/bob H 4; Eyes eyes/dot E E; Hat hat/beret 2 3; Dress dress/sailor 2 1; Socks socks/ankle 2 1; Shoes shoes/loafers 1 2; Choker choker/ribbon 3 3; Bag@1 bag/fanny 1 3"},
        {29, "jungle_tamer", "Jungle Tamer", 0x5fb86a, 0xd9b07a, 0xff8f3c, 0xffe066, 0x6a4028, 0x5fb86a,
         "Hair hair/wavy H 4; Eyes eyes/cat E E; Shirt shirt/crop 2 3; Skirt skirt/scallop 1 2; Boots boots/ankle 2 1; Tail tail/lion 3 2; Accessory accessory/bearears 3 2; Bag bag/satchel 2 1; Weapon@1 weapon/staff 2 1"},
        {30, "gem_miner", "Gem Miner", 0xa070e0, 0x7f8497, 0x8a6040, 0x6ff0e0, 0x5a4070, 0xa070e0,
         "Hair hair/pixie H 4; Eyes eyes/round E E; Hat hat/cap 2 4; Shirt shirt/sweater 1 2; Pants pants/cargo 3 2; Boots boots/combat 3 1; Weapon weapon/hammer 3 4; Necklace necklace/gem 2 4"},
        {31, "rainbow_painter", "Rainbow Painter", 0x3fc8c0, 0xff7fb0, 0xffd84d, 0x9f7fff, 0x7f5fd8, 0x3fc8c0,
         "Hair hair/bob H 3; Eyes eyes/sparkle E E; Hat hat/beret 2 4; Shirt shirt/startee W 1; Pants pants/flare 1 3; Shoes shoes/sneakers 3 2; Weapon weapon/brush 3 2; Cheekbone cheek/stars 2 2; Jacket@1 jacket/denim 1 3"},
        {32, "desert_nomad", "Desert Nomad", 0xe8c890, 0xd8744f, 0x3fc0c8, 0xffd24d, 0x4a3440, 0xd8744f,
         "Hair hair/long H 3; Eyes eyes/cat E E; Cloak cloak/hooded 1 2; Dress dress/tunic 2 3; Shoes shoes/sandals 2 1; Mask mask/wrap 1 3; Earring_R earring_r/hoop 4 4; Necklace necklace/gem 4 3"},
        {33, "clockwork_doll", "Clockwork Doll", 0xf8ecd8, 0xe88aa0, 0xd8a84a, 0x7fd0c8, 0xf0b8c8, 0x7fd0c8,
         "Hair hair/curly H 2; Eyes eyes/dot E E; Dress dress/frills 2 1; Socks socks/bows 1 2; Shoes shoes/maryjane 2 3; Accessory accessory/bow 2 3; Choker choker/ring 3 2; Weapon weapon/key 3 4"},
        {34, "storm_pilot", "Storm Pilot", 0x6f8fb0, 0x9a6a45, 0xffd24d, 0xff6f5f, 0xe8d6b0, 0x6f8fb0,
         "Hair hair/pixie H 4; Eyes eyes/determined E E; Jacket jacket/bomber 2 1; Shirt shirt/sweater 1 3; Pants pants/cargo 1 2; Boots boots/knee 2 1; Glasses glasses/goggles 2 3; Hat hat/cap 2 3"},
        {35, "galaxy_dancer", "Galaxy Dancer", 0x6a4fd8, 0xff8fd0, 0xd8e0f0, 0x7ff0ff, 0xc08fff, 0x7ff0ff,
         "Hair hair/ponytail H 4; Eyes eyes/star E E; Dress dress/stargown 1 2; Wing wing/butterfly 2 4; Shoes shoes/ballet 3 1; Earring_L earring_l/star 4 4; Earring_R earring_r/star 4 4; Accessory accessory/tiara 3 4"},
        {36, "toadstool_sprite", "Toadstool Sprite", 0xe8504f, 0xfff8f0, 0xa07050, 0xffd24d, 0xffb0a0, 0xa07050,
         "Hair hair/bob H 2; Eyes eyes/round E E; Hat hat/mushroom 1 2; Dress dress/bubble 2 1; Socks socks/polka 2 1; Shoes shoes/ballet 3 2; Bag bag/star 4 1; Cheekbone cheek/circles 1 1"},
        {37, "autumn_scholar", "Autumn Scholar", 0x9a3f4f, 0xe0b040, 0x8a5a3c, 0xf8ecd8, 0xb0603a, 0x8a5a3c,
         "Hair hair/braid H 2; Eyes eyes/gentle E E; Glasses glasses/round 3 3; Shirt shirt/blouse 4 1; Jacket jacket/cardigan 2 3; Skirt skirt/pleated 1 2; Socks socks/knee 3 1; Shoes shoes/loafers 3 2; Bag bag/satchel 3 2"},
        {38, "gelato_vendor", "Gelato Vendor", 0xffc0d8, 0xb8f0d8, 0xfff4d0, 0xff7fa8, 0xffe0a0, 0xff7fa8,
         "Hair hair/twintails H 1; Eyes eyes/happy E E; Hat hat/cap 1 2; Dress dress/pinafore 2 3; Socks socks/frilly 3 1; Shoes shoes/sneakers 1 2; Weapon weapon/lollipop 1 2; Bag bag/fanny 2 1"},
        {39, "dusk_cat_courier", "Dusk Cat Courier", 0x34365c, 0x9aa0b8, 0xff8fb0, 0xffd24d, 0x4a4a6a, 0xffd24d,
         "Hair hair/pixie H 3; Eyes eyes/cat E E; Accessory accessory/catears 1 3; Tail tail/cat 1 3; Jacket jacket/hoodie 1 2; Pants pants/shorts 2 1; Socks socks/thigh_stripes 1 2; Shoes shoes/sneakers 3 1; Bag bag/satchel 2 4"},
        {40, "jade_dragon_tamer", "Jade Dragon Tamer", 0x3fb87a, 0xffcf4d, 0xe0504f, 0xfff0c8, 0x2f6a4f, 0xffcf4d,
         "Hair hair/long H 2; Eyes eyes/cat E E; Wing wing/dragon 1 2; Tail tail/dragon 1 2; Dress dress/tunic 1 2; Boots boots/knee 3 2; Accessory accessory/horns 2 2; Weapon weapon/trident 2 1"},
        {41, "sunflower_gardener", "Sunflower Gardener", 0xffd23f, 0x6fc06a, 0xa0704a, 0xfff6e0, 0x8a5a3c, 0x6fc06a,
         "Hair hair/wavy H 1; Eyes eyes/happy E E; Hat hat/sunhat 3 1; Dress dress/pinafore 2 4; Boots boots/rain 1 2; Bag bag/tote 3 1; Accessory accessory/flowerclip 1 3; Cheekbone cheek/soft 4 4"},
        {42, "teatime_knight", "Teatime Knight", 0xd8dfee, 0xc8b0f0, 0xffb0c8, 0xffd24d, 0xf0c0d8, 0x9f7fe0,
         "Hair hair/bob H 4; Eyes eyes/round E E; Dress dress/tunic 1 2; Cloak cloak/capelet 2 3; Boots boots/knee 1 2; Weapon weapon/sword 1 4; Accessory accessory/tiara 1 3; Choker choker/ribbon 3 3"},
        {43, "zib_visitor", "Zib the Visitor", 0xb8f06f, 0x9f6fe0, 0xd8e0f0, 0xff8fd0, 0x9f6fe0, 0x3a2f48,
         "BodyColor = body/mint; Hair hair/curly H 1; Eyes eyes/dot E E; Accessory accessory/antennae 1 2; Dress dress/suit 3 2; Boots boots/space 3 1; Glasses glasses/star 2 4; Weapon weapon/starwand 4 1"},
        {44, "pearl_diver", "Pearl Diver", 0x4fb0d0, 0xf6f0ff, 0xff8f8f, 0xfff0a0, 0x4fa0c0, 0x4fb0d0,
         "Hair hair/wavy H 2; Eyes eyes/sparkle E E; Dress dress/mermaid 1 2; Necklace necklace/pearls 2 3; Earring_L earring_l/drop 2 2; Earring_R earring_r/drop 2 2; Shoes shoes/sandals 3 2; Accessory accessory/starclips 3 4; Weapon@1 weapon/trident 4 2"},
        {45, "skater_punk", "Skater Punk", 0x3fb8b8, 0xff4f9f, 0x7a7f90, 0xffe04f, 0xff4f9f, 0x3fb8b8,
         "Hair hair/sidetail H 1; Eyes eyes/determined E E; Jacket jacket/denim 1 2; Shirt shirt/startee 3 2; Skirt skirt/pleated 2 3; Socks socks/thigh_stripes 3 2; Shoes shoes/platform 3 4; Choker choker/studs 3 4; Cheekbone@1 cheek/stars 4 4"},
        {46, "palace_chef", "Palace Chef", 0xfbfbff, 0xe0504f, 0xffcf4d, 0x3f5f9f, 0x5a4438, 0x3f5f9f,
         "Hair hair/bob H 2; Eyes eyes/round E E; Hat hat/chef 1 2; Jacket jacket/labcoat 1 2; Pants pants/jeans 4 1; Shoes shoes/loafers 2 3; Choker choker/ribbon 2 2; Weapon weapon/brush 3 1"},
        {47, "velvet_magician", "Velvet Magician", 0x6a3fa0, 0x3a3450, 0xffcf4d, 0xff6fa0, 0x3a3450, 0xff6fa0,
         "Hair hair/sidetail H 3; Eyes eyes/lashes E E; Hat hat/tophat 2 1; Jacket jacket/tailcoat 1 3; Shirt shirt/tie W 4; Skirt skirt/tutu 2 1; Socks socks/knee 2 1; Shoes shoes/heels 2 3; Weapon weapon/starwand 2 3; Mask@1 mask/masquerade 1 3"},
        {48, "yeti_buddy", "Yeti Buddy", 0xfcfcff, 0xb8e0ff, 0x6fa8e8, 0xff9fc0, 0xf6f8ff, 0x6fa8e8,
         "Hair hair/curly H 3; Eyes eyes/dot E E; Cloak cloak/hooded 1 2; Dress dress/bubble 2 1; Boots boots/fur 1 2; Headphone headphone/earmuffs 1 3; Accessory accessory/bearears 1 2; Cheekbone cheek/soft 4 4"},
        {49, "volt_hero", "Volt Hero", 0x3f7fe8, 0xffd84d, 0xfafbff, 0xff5f6f, 0x3f4f8f, 0xffd84d,
         "Hair hair/spiky H 2; Eyes eyes/determined E E; Dress dress/suit 1 2; Cloak cloak/cape 4 2; Boots boots/space 2 1; Mask mask/domino 1 2; Weapon@1 weapon/flag 2 1"},
        {50, "pumpkin_spirit", "Pumpkin Spirit", 0xff9a3c, 0x8a5fd0, 0x6fc06a, 0xfff06f, 0x8a5fd0, 0xff9a3c,
         "Hair hair/bob H 1; Eyes eyes/spiral E E; Hat hat/witch 2 1; Dress dress/bubble 1 2; Socks socks/thigh_stripes 2 1; Shoes shoes/maryjane 2 3; Bag bag/potion 2 3; Cloak cloak/tattered 2 3"},
        {51, "ghost_librarian", "Ghost Librarian", 0xd0c0ff, 0xc0f0e0, 0x8f8aa8, 0xffd86f, 0xe8e0ff, 0x8f8aa8,
         "Hair hair/long H 2; Eyes eyes/sleepy E E; Glasses glasses/square 3 3; Shirt shirt/sweater 1 2; Skirt skirt/long 3 1; Socks socks/warmers 2 1; Shoes shoes/loafers 3 1; Cloak cloak/tattered 1 2; Necklace necklace/key 4 4"},
        {52, "solar_priestess", "Solar Priestess", 0xffcf4d, 0xfffaf0, 0xff8f3c, 0xff5f7f, 0xffb84d, 0xff8f3c,
         "Hair hair/wavy H 3; Eyes eyes/sparkle E E; Accessory accessory/halo 1 1; Dress dress/gown 2 1; Cloak cloak/capelet 1 3; Shoes shoes/sandals 1 2; Weapon weapon/staff 1 4; Necklace necklace/gem 1 4; Wing@1 wing/angel 2 1"},
        {53, "retro_robot", "Retro Robot", 0xc8d0e0, 0xe0505a, 0x5fe0f0, 0xffd24d, 0x8f98b0, 0x5fe0f0,
         "BodyColor = body/sky; Hair hair/pixie H 2; Eyes eyes/round E E; Accessory accessory/antennae 1 2; Dress dress/suit 1 2; Boots boots/space 1 3; Headphone headphone/scifi 1 3; Wing@1 wing/mech 1 3"},
        {54, "cherry_cheerleader", "Cherry Cheerleader", 0xe8405a, 0xfff8fa, 0xffb0c8, 0xffe04f, 0x9a4a44, 0xe8405a,
         "Hair hair/ponytail H 2; Eyes eyes/happy E E; Shirt shirt/crop 2 1; Skirt skirt/pleated 1 2; Socks socks/knee 2 1; Shoes shoes/sneakers 2 1; Earring_L earring_l/cherry 1 3; Earring_R earring_r/cherry 1 3; Weapon weapon/heartwand 3 1"},
        {66, "winter_caroler", "Winter Caroler", 0x3f9f6a, 0xd8404f, 0xfff4e0, 0xffd24d, 0xa0603a, 0x3f9f6a,
         "Hair hair/braid H 2; Eyes eyes/gentle E E; Hat hat/beanie 2 3; Jacket jacket/cardigan 2 3; Shirt shirt/sweater 1 3; Skirt skirt/aline 2 3; Socks socks/warmers 3 2; Boots boots/fur 2 3; Headphone@1 headphone/earmuffs 3 2"},
        {67, "jade_tea_host", "Jade Tea Host", 0x6fc8a0, 0xf8f0dc, 0x8a5a3c, 0xff8fa0, 0x4a3434, 0x6fc8a0,
         "Hair hair/buns H 4; Eyes eyes/gentle E E; Dress dress/apron 1 2; Accessory accessory/flowerclip 4 2; Shoes shoes/ballet 3 1; Weapon weapon/fan 1 4; Bag bag/tote 3 2"},
        {68, "sky_whale_keeper", "Sky Whale Keeper", 0x5f9fe8, 0x4fc8c0, 0xfbfdff, 0xffd86f, 0x4f7fc8, 0x4fc8c0,
         "Hair hair/wavy H 3; Eyes eyes/round E E; Jacket jacket/raincoat 1 2; Shirt shirt/stripes 3 1; Pants pants/capri 2 1; Boots boots/rain 4 2; Hat hat/cap 2 3; Bag bag/camera 1 4"},
        {69, "firefly_lantern", "Firefly Lantern Girl", 0x3f7f5a, 0xffe46f, 0xf8f0d0, 0xff9f6f, 0x5a4030, 0xffe46f,
         "Hair hair/sidetail H 2; Eyes eyes/sparkle E E; Dress dress/sundress 1 2; Wing wing/bee 3 2; Accessory accessory/antennae 1 2; Shoes shoes/sandals 3 1; Weapon weapon/staff 3 2; Cheekbone cheek/sparkle 2 2"},
        {70, "bunny_magician", "Bunny Magician", 0xfcfcff, 0xffb0d0, 0x3a3f70, 0xffd24d, 0xfff0f6, 0xff7fb0,
         "Hair hair/twintails H 2; Eyes eyes/lashes E E; Hat hat/tophat 3 2; Jacket jacket/tailcoat 3 4; Shirt shirt/tie 1 2; Skirt skirt/tutu 2 3; Tail tail/bunny 1 1; Shoes shoes/maryjane 3 2; Weapon weapon/starwand 4 2; Accessory@1 accessory/bunnyears 1 2"},
        {71, "festival_dancer", "Lantern Festival Dancer", 0xe04f5a, 0xffcf4d, 0xfff8f0, 0x5fc8a0, 0x4a3444, 0xe04f5a,
         "Hair hair/buns H 2; Eyes eyes/cat E E; Dress dress/sundress 1 2; Accessory accessory/flowerclip 2 1; Weapon weapon/fan 1 2; Shoes shoes/ballet 2 1; Necklace necklace/gem 2 4; Cloak@1 cloak/capelet 2 1"},
        {72, "crystal_oracle", "Crystal Oracle", 0x4fc8c8, 0x9f7fe8, 0xe0e6f0, 0xff9fd8, 0xd8f0ff, 0x9f7fe8,
         "Hair hair/long H 4; Eyes eyes/star E E; Blindfold blindfold/lace 3 2; Cloak cloak/hooded 2 1; Dress dress/stargown 1 3; Shoes shoes/heels 2 3; Weapon weapon/staff 3 1; Necklace necklace/gem 3 4"},
        {73, "batwing_princess", "Batwing Princess", 0x8a4fc8, 0xff8fc8, 0x4a4560, 0xffe06f, 0x4a3a70, 0xff8fc8,
         "Hair hair/twintails H 2; Eyes eyes/cat E E; Wing wing/bat 3 2; Accessory accessory/horns 3 2; Dress dress/frills 1 2; Socks socks/thigh_stripes 3 2; Shoes shoes/platform 3 1; Choker choker/lace 3 2; Mouth mouth/fang W W"},
        {74, "seaside_lifeguard", "Seaside Lifeguard", 0xe8505a, 0xffd84d, 0xfbfbff, 0x4fb8e8, 0xffd070, 0x4fb8e8,
         "Hair hair/ponytail H 4; Eyes eyes/round E E; Shirt shirt/tank 1 3; Pants pants/shorts 2 1; Shoes shoes/sandals 2 1; Glasses glasses/sunglasses 1 1; Hat hat/cap 1 3; Weapon weapon/umbrella 2 1"},
        {75, "moonlit_fox", "Moonlit Fox Spirit", 0xfbf8ff, 0xff9f4f, 0x4a4aa0, 0xff6f8f, 0xfff0e0, 0xff9f4f,
         "Hair hair/long H 2; Eyes eyes/cat E E; Mask mask/fox 1 4; Tail tail/fox 2 1; Accessory accessory/catears 2 1; Dress dress/tunic 3 1; Shoes shoes/sandals 3 2; Weapon weapon/fan 3 2"},
        {76, "botanist", "Greenhouse Botanist", 0x5fb86f, 0xfafffa, 0xffe06f, 0xff8fb0, 0x6a8a4a, 0x5fb86f,
         "Hair hair/bob H 3; Eyes eyes/round E E; Glasses glasses/round 2 2; Jacket jacket/labcoat 2 1; Shirt shirt/sweater 1 3; Pants pants/jeans 1 2; Boots boots/rain 3 1; Bag bag/potion 1 4"},
        {77, "disco_star", "Disco Star", 0xffcf4d, 0xe04fb0, 0xe0e6f0, 0x6ff0ff, 0xe04fb0, 0x6ff0ff,
         "Hair hair/curly H 1; Eyes eyes/star E E; Jacket jacket/bomber 1 2; Shirt shirt/crop 3 2; Pants pants/flare 2 1; Shoes shoes/platform 1 2; Glasses glasses/star 1 4; Earring_L earring_l/hoop 1 1; Earring_R earring_r/hoop 1 1; Weapon weapon/mic 3 2"},
        {78, "kite_runner", "Kite Runner", 0x8fd0ff, 0xff9f4f, 0xfbfdff, 0xff6fa0, 0x7a5038, 0x4f9fe0,
         "Hair hair/pixie H 2; Eyes eyes/happy E E; Shirt shirt/hoodie 1 2; Pants pants/shorts 2 3; Socks socks/ankle 3 2; Shoes shoes/sneakers 2 3; Weapon weapon/flag 2 1; Bag bag/fanny 4 2; Cloak@1 cloak/cape 2 1"},
        {79, "cupcake_knight", "Cupcake Knight", 0xffb0cc, 0x8a5040, 0xfffafc, 0xffe06f, 0x8a5040, 0xff7fb0,
         "Hair hair/buns H 1; Eyes eyes/sparkle E E; Dress dress/tunic 1 2; Cloak cloak/capelet 3 1; Boots boots/knee 2 1; Weapon weapon/sword 3 4; Hat hat/party 1 3; Cheekbone cheek/hearts 1 1"},
    };
    return t;
}

// Works on its own copy, so the caller's string keeps its capitals; Build still needs the original
// slot name for the item's type.
std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, and a plain char can be negative for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives the part of a shape name that goes into a key: "hair/bob" becomes "bob". The folder is
// dropped because the slot table supplies its own prefix.
std::string ShapeShort(const std::string& shape) {
    const auto slash = shape.find('/');
    // Cuts at the first slash, so anything after a second one would stay in the result. A name
    // without a slash comes back whole.
    return slash == std::string::npos ? shape : shape.substr(slash + 1);
}

// Resolves a one-character role against a theme's palette. The characters are case-sensitive: 'H'
// is the hair colour, 'h' is an error.
Rgb Role(const Theme& t, char role) {
    switch (role) {
        case '1': return Hex(t.c1);
        case '2': return Hex(t.c2);
        case '3': return Hex(t.c3);
        case '4': return Hex(t.accent);
        case 'H': return Hex(t.hair);
        case 'E': return Hex(t.eyes);
        // A fixed, slightly warm white shared by all themes, for pieces that should stay white
        // whatever the palette, such as the stockings in candy_witch.
        case 'W': return Hex(0xfffdfb);
        default: break;
    }
    // Reached for any character without a case above. Throwing stops the whole build, and the
    // message names both the character and the theme, as the piece itself is not known here.
    throw std::runtime_error(std::string("unknown colour role '") + role + "' in " + t.slug);
}

// Cuts a string at sep, trims spaces from each part and drops the parts that are then empty. With
// ';' the text "a b; ;c;" gives "a b" and "c"; with ' ' a run of several spaces acts like one.
// Build relies on this when it counts words.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, sep)) {
        // Just the space character is trimmed; a tab or line break would stay in the part. For an
        // empty or blank part both searches give npos, which is why b is tested before e is used.
        const auto b = part.find_first_not_of(' '), e = part.find_last_not_of(' ');
        // The length is e - b + 1 because e is the position of the last character kept. For "
        // Eyes" b is 1 and e is 4, so 4 characters are taken.
        if (b != std::string::npos) out.push_back(part.substr(b, e - b + 1));
    }
    return out;
}

// Expands all tables into items and characters and then checks the result as a whole. It throws
// std::runtime_error on bad content rather than skipping a row, so a Content that is returned has
// unique keys and characters whose keys all exist.
Content Build() {
    Content c;
    // Takes the item by value and moves that copy into the list, so callers can go on using their
    // own item afterwards.
    auto add = [&](Item item) { c.items.push_back(std::move(item)); };

    // Body colours: the swatch colour is the tint of the body slots; the picture shows the skin.
    for (const BodyColour& b : BodyColours()) {
        Item it;
        // The key that characters use to refer to a skin tone, for instance "BodyColor =
        // body/mint" in a theme.
        it.skin = std::string("body/") + b.name;
        it.type = "BodyColor";
        it.main = it.acc = Hex(b.shown);
        // Has to come after main is set, since the tint is computed from it. This is the one place
        // where the catalogue colour is not simply the main colour.
        it.colour = BodyTintFor(it.main);
        // Wrapped in std::string so that the text is compared; == on two const char pointers would
        // compare addresses. The name must agree with body/peach in the Default character below.
        it.isDefault = std::string(b.name) == "peach";
        add(it);
    }
    // Shared by the four background lists, which differ in slot type, key folder and whether there
    // is a picture to paint. It appends to the same list as the other items through add.
    auto background = [&](const char* type, const char* folder, const std::vector<Named>& list, bool picture) {
        for (const Named& n : list) {
            Item it;
            it.skin = std::string(folder) + "/" + n.name;
            it.type = type;
            it.main = it.acc = it.colour = Hex(n.colour);
            // Left unset when picture is false, so a solid colour carries no design for the
            // painting code to look at.
            if (picture) it.picture = n.design;
            add(it);
        }
    };
    // The folder strings are key prefixes and must stay different from one another, because names
    // repeat across the lists: bg/night and bg_solid/night would otherwise be the same key and
    // fail the check at the end.
    background("Background", "bg", Scenes(), true);
    background("BackgroundSolid", "bg_solid", Solids(), false);
    background("BackgroundGradient", "bg_gradient", Gradients(), true);
    background("BackgroundDecor", "bg_decor", Decors(), true);

    // Keys the catalogue marks as default among the general items. It has to name the same eight
    // keys as the Default character further down, so change both together. body/peach gets its
    // flag in the body colour loop above, not from this set.
    static const std::set<std::string> defaults{"body/peach", "hair/bob_chestnut", "eyes/round_brown", "mouth/smile",
                                                "cheek/soft_rose", "shirt/tee_white", "pants/shorts_denim",
                                                "shoes/sneakers_white"};
    // One item per row, in table order. No owner or index is set for these, which keeps them apart
    // from the themes' pieces below.
    for (const SlotTable& table : GeneralTables()) {
        for (const General& g : table.items) {
            Item it;
            it.type = table.type;
            // The full name with its folder is kept for drawing; the short form on the next line
            // is for the key.
            it.shape = g.shape;
            const std::string shortName = ShapeShort(g.shape);
            // Prefix, short shape name and colour name: "hair", "hair/bob" and "chestnut" give
            // hair/bob_chestnut. The defaults above are spelled in this finished form, so a change
            // to the pattern breaks them.
            it.skin = std::string(table.prefix) + "/" + shortName + "_" + g.name;
            // Mouths come in one colour, so the suffix is dropped and the key is mouth/smile
            // rather than mouth/smile_pink. Without this line the default "mouth/smile" would
            // match no item and Build would throw. Two mouth rows with the same shape would
            // collide whatever their colour names.
            if (std::string(table.type) == "Mouth") it.skin = std::string(table.prefix) + "/" + shortName;
            it.main = Hex(g.main);
            // 0 in the table stands for "derive it". For eyes/round the row has no accent, so it
            // becomes Lighten of 0x8a5a44 by 0.5; for hat/witch the given 0xffc0e0 is used as it
            // is.
            it.acc = g.acc ? Hex(g.acc) : Lighten(it.main, 0.5);
            it.colour = it.main;
            // Looked up by the finished key, so this must stay after both lines that set the skin.
            it.isDefault = defaults.count(it.skin) > 0;
            add(it);
        }
    }

    // Character 1 wears general items only and owns none. It is added before the themes, which
    // puts it first in the catalogue.
    Character base{1, "Default", {}};
    // Written out again as a list because a std::set would return the keys in alphabetical order,
    // while the order here is what the catalogue shows for the character.
    for (const char* key : {"body/peach", "hair/bob_chestnut", "eyes/round_brown", "mouth/smile", "cheek/soft_rose",
                                   "shirt/tee_white", "pants/shorts_denim", "shoes/sneakers_white"})
        base.skins.push_back(key);
    c.characters.push_back(base);

    // Each theme yields one character and, for each piece not written with "=", one new item.
    // Items go straight into the shared list, while their keys collect in ch until the theme is
    // done.
    for (const Theme& t : Themes()) {
        Character ch{t.type, t.name, {}};
        // Counts the pieces made so far in each slot of this theme, to number repeats. It is
        // created anew per theme, so numbering starts again with each character.
        std::map<std::string, int> perSlot;
        for (const std::string& piece : Split(t.pieces, ';')) {
            const auto words = Split(piece, ' ');
            // The form "Slot = key" puts on an existing item. It is tested before the four-word
            // rule because it has three words. The slot word is not read here, and nothing is
            // added to c.items or to the slot count.
            if (words.size() == 3 && words[1] == "=") {
                // The key is taken unchecked at this point, since the final loop tests it together
                // with the rest once all items are known.
                ch.skins.push_back(words[2]);
                continue;
            }
            // A piece is exactly slot, shape, main role and accent role. Checking the count first
            // is what makes the reads of words[1] to words[3] below valid. Split drops empty
            // words, so [0] on a word is a real character too.
            if (words.size() != 4) throw std::runtime_error("bad piece '" + piece + "' in " + t.slug);
            std::string slot = words[0];
            int index = 0;
            // "Hat@1" splits into slot "Hat" and index 1; a plain "Hat" keeps index 0. The index
            // is read before slot is shortened, because the shortening removes it. std::stoi
            // throws if no number follows the '@'.
            if (const auto at = slot.find('@'); at != std::string::npos) {
                index = std::stoi(slot.substr(at + 1));
                slot = slot.substr(0, at);
            }
            // Done after the '@' part is removed, as SlotTypes has bare names only. -1 is
            // SlotValue's answer for an unknown name, so a misspelt slot stops here instead of
            // reaching the catalogue.
            if (SlotValue(slot) < 0) throw std::runtime_error("unknown slot " + slot + " in " + t.slug);
            Item it;
            it.type = slot;
            // Ties the piece to its character by number, the same number that goes into the
            // character's own entry, so the two can be matched in the catalogue.
            it.owner = t.type;
            it.index = index;
            it.shape = words[1];
            // Only the first character of the word is looked at, so roles have to stay one
            // character long; "12" would be read as role 1.
            it.main = Role(t, words[2][0]);
            it.acc = Role(t, words[3][0]);
            it.colour = it.main;
            // A new map entry starts at 0, so the first piece in a slot gets 1 and the second gets
            // 2. The count goes by slot and ignores the '@' index.
            const int n = ++perSlot[slot];
            // The first piece in a slot has no number and later ones get _2, _3 and so on.
            // moss_ranger has just "Hat@1", so its key is cos/moss_ranger/hat even though its
            // index is 1. Putting a new piece in front of another of the same slot would shift the
            // keys of those behind it.
            it.skin = "cos/" + std::string(t.slug) + "/" + Lower(slot) + (n > 1 ? "_" + std::to_string(n) : "");
            ch.skins.push_back(it.skin);
            add(it);
        }
        // Moved because ch is finished with; its keys were recorded piece by piece, so they keep
        // the order of the theme's text.
        c.characters.push_back(std::move(ch));
    }

    // Fail early on content errors the catalogue check would also report.
    std::set<std::string> keys;
    // Runs over the complete list so that it also catches a clash between different tables. It
    // fills keys along the way, and the character check below needs that set complete.
    for (const Item& it : c.items) {
        // insert reports false in second when the key was already there. Unique keys matter
        // because Find returns the first match, so a second item under the same key could not be
        // reached.
        if (!keys.insert(it.skin).second) throw std::runtime_error("skin key listed twice: " + it.skin);
        // Called for the lookup alone, with the result dropped, so a wrong shape name comes to
        // light here and not while drawing. Body colours and backgrounds have no shape and are
        // skipped.
        if (!it.shape.empty()) ShapeNamed(it.shape);
    }
    // Covers keys typed by hand, namely the Default list and the "Slot = key" pieces, as well as
    // generated ones. It cannot run inside the theme loop, where part of the items may still be to
    // come.
    for (const Character& ch : c.characters)
        for (const std::string& s : ch.skins)
            if (!keys.count(s)) throw std::runtime_error(ch.name + " names unknown item " + s);
    return c;
}

// Writes a colour as an array in the order red, green, blue, with short numbers so that the
// catalogue text stays compact and steady.
Json ColourJson(Rgb c) {
    // Rounds to three decimals: 0.60392 times 1000 is 603.92, which rounds to 604 and gives 0.604.
    // The rounding applies to the written value only; the item in memory keeps its full precision.
    auto r3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    return Json::array({r3(c.r), r3(c.g), r3(c.b)});
}

}  // namespace

// The one list of valid slot names, with the number that goes with each. Build tests theme slots
// against it through SlotValue. All values are positive, which leaves -1 free to mean "not found",
// so a new slot needs a positive number as well.
const std::vector<SlotType>& SlotTypes() {
    static const std::vector<SlotType> types{
        {"BodyColor", 1},   {"Background", 101}, {"BackgroundSolid", 102}, {"BackgroundGradient", 103},
        {"BackgroundDecor", 104}, {"Socks", 201}, {"Shoes", 301}, {"Hat", 401}, {"Dress", 501}, {"Accessory", 601},
        {"Cheekbone", 701}, {"Shirt", 801}, {"Pants", 901}, {"Mouth", 1001}, {"Jacket", 1101}, {"Hair", 1201},
        {"Eyes", 1301}, {"Mask", 1401}, {"Weapon", 1501}, {"Blindfold", 1601}, {"Choker", 1701}, {"Earring_R", 1801},
        {"Earring_L", 1802}, {"Glasses", 1901}, {"Necklace", 2001}, {"Wing", 2101}, {"Tail", 2201}, {"Headphone", 2301},
        {"Bag", 2401}, {"Cloak", 2501}, {"Boots", 2601}, {"Skirt", 2701}};
    return types;
}

// Compares names one by one, with capitals significant: "Hat" gives 401, while "hat" gives -1.
// Callers have to test for a negative result before using it as a number.
int SlotValue(const std::string& name) {
    for (const SlotType& t : SlotTypes())
        if (name == t.name) return t.value;
    return -1;
}

// A linear search over all items, so a caller with many lookups may prefer its own index. The
// pointer goes into the items vector: it is not owned by the caller and becomes invalid if that
// vector grows or is destroyed. An unknown key gives nullptr, which must be checked.
const Item* Content::Find(const std::string& skin) const {
    for (const Item& it : items)
        if (it.skin == skin) return &it;
    return nullptr;
}

// Shared read-only content. Because it is const and lives until the program ends, pointers that
// Find returns from it stay valid.
const Content& TheContent() {
    // C++ guarantees that one thread runs Build while others wait. If Build throws, the variable
    // stays uninitialised, the exception reaches the caller and the next call tries again.
    static const Content content = Build();
    return content;
}

namespace {

// Turns an item into its catalogue entry. The drawing data (shape, main, acc and picture) is left
// out, so the catalogue knows the item by key, slot, owner and colour. The ordered JSON type keeps
// the fields in the order they are set here; the plain one would sort them by name.
nlohmann::ordered_json ItemJson(const Item& it) {
    nlohmann::ordered_json j;
    j["_skin"] = it.skin;
    j["_type"] = it.type;
    j["_characterType"] = it.owner;
    // Written only when it differs from 0, so a reader has to take a missing _index as 0. In the
    // theme table that means a piece without '@'.
    if (it.index != 0) j["_index"] = it.index;
    // The catalogue colour, which for a body colour is the tint from BodyTintFor and for other
    // items equals main.
    j["_color"] = ColourJson(it.colour);
    // Also left out when false, so a missing field means the item is not a default.
    if (it.isDefault) j["_isDefault"] = true;
    return j;
}

// A character holds keys, not copies of the items, so a reader must look each one up in the
// _costumes list. Build has made sure that they are all there.
nlohmann::ordered_json CharacterJson(const Character& ch) {
    nlohmann::ordered_json j;
    j["_type"] = ch.type;
    j["_name"] = ch.name;
    j["_costumes"] = ch.skins;
    return j;
}

}  // namespace

// Goes through the text on purpose simple terms: what is returned is exactly what a reader of the
// written catalogue would get, rounded colours included. The order of fields within an object is
// not kept, since this JSON type sorts by name.
Json CatalogueJson(const Content& content) { return Json::parse(CatalogueText(content)); }

// Builds the outer frame by hand so that each item and each character takes one line, which a
// plain dump would not give: unindented it is a single line, indented it spreads every colour
// array over several. The output depends on the content alone, so equal content gives equal text.
std::string CatalogueText(const Content& content) {
    std::string out = "{\n  \"_costumes\": [\n";
    // dump escapes quotes and other special characters in names. The comma goes after every entry
    // but the last, as JSON allows none at the end. The test is i + 1 < size rather than i < size
    // - 1, because size is unsigned and would wrap round at 0.
    for (size_t i = 0; i < content.items.size(); ++i)
        out += "    " + ItemJson(content.items[i]).dump() + (i + 1 < content.items.size() ? ",\n" : "\n");
    // Closes the item list and opens the characters. With no items at all the brackets would
    // simply follow each other, which is still valid JSON.
    out += "  ],\n  \"_costumeCharacters\": [\n";
    // Same comma rule as for the items. Character 1 comes first, then the themes in table order.
    for (size_t i = 0; i < content.characters.size(); ++i)
        out += "    " + CharacterJson(content.characters[i]).dump() + (i + 1 < content.characters.size() ? ",\n" : "\n");
    out += "  ]\n}\n";
    return out;
}

}  // namespace ArtGen
